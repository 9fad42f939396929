-- source: FirebirdSQL/firebird-qa tests/functional/index/create/test_04.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE t( a INTEGER);
commit;
COMMIT;
CREATE ASCENDING INDEX test ON t(a);