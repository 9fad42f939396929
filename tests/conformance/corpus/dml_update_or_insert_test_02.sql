-- source: FirebirdSQL/firebird-qa tests/functional/dml/update_or_insert/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE TMPTEST( id INTEGER , name VARCHAR(20) , PRIMARY KEY(id));
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK
RETURNS (V integer)
AS
  BEGIN
	UPDATE OR INSERT INTO TMPTEST(id, name) VALUES (1,'ivan' )
	RETURNING id INTO :V;
	SUSPEND;

  END^
SET TERM ; ^