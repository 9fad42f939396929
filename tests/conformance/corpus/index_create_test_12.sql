-- source: FirebirdSQL/firebird-qa tests/functional/index/create/test_12.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE t( a INTEGER);
commit;
INSERT INTO t VALUES(null);
INSERT INTO t VALUES(0);
INSERT INTO t VALUES(1);
INSERT INTO t VALUES(2);
INSERT INTO t VALUES(3);
INSERT INTO t VALUES(4);
COMMIT;
COMMIT;
CREATE UNIQUE INDEX test ON t(a);