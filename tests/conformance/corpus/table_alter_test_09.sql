-- source: FirebirdSQL/firebird-qa tests/functional/table/alter/test_09.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE test( id INTEGER NOT NULL,
                   text VARCHAR(32));
commit;
INSERT INTO test(id,text) VALUES(0,'text 1');
COMMIT;
COMMIT;
ALTER TABLE test DROP text;
SELECT * FROM test;