-- source: FirebirdSQL/firebird-qa tests/functional/intfunc/avg/test_03.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE test( id INTEGER NOT NULL);
INSERT INTO test VALUES(5);
INSERT INTO test VALUES(5);
INSERT INTO test VALUES(6);
COMMIT;
SELECT AVG(id) FROM test;