-- source: FirebirdSQL/firebird-qa tests/functional/dml/update_or_insert/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE TMPTEST( id INTEGER , name VARCHAR(20) , PRIMARY KEY(id));
COMMIT;
UPDATE OR INSERT INTO TMPTEST(id, name) VALUES (1,'bob' );
select name from TMPTEST where id =1;
UPDATE OR INSERT INTO TMPTEST(id, name) VALUES (1,'ivan' );
select name from TMPTEST where id =1;