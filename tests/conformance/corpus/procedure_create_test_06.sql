-- source: FirebirdSQL/firebird-qa tests/functional/procedure/create/test_06.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
SET TERM ^;
CREATE PROCEDURE test RETURNS(id INT)AS
BEGIN
  ID=4;
  SUSPEND;
  ID=5;
  SUSPEND;
END ^
SET TERM ;^
commit;