-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ce22a07731.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0 (c0 int default 1, c1 int unique, c2 int unique);
    insert into t0(c1) values (1);
    select * from t0 where 0 = t0.c2 or t0.c1 between t0.c2 and 1;