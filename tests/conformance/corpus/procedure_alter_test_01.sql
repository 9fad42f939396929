-- source: FirebirdSQL/firebird-qa tests/functional/procedure/alter/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
SET TERM ^;
CREATE PROCEDURE test RETURNS (id INTEGER)AS
BEGIN
  id=1;
END ^
SET TERM ;^
commit;
COMMIT;
SET TERM ^;
ALTER PROCEDURE test RETURNS (id INTEGER)AS
BEGIN
  id=2;
END ^
SET TERM ;^
commit;
EXECUTE PROCEDURE test;