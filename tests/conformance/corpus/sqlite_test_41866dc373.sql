-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_41866dc373.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int unique, c1 int);
    insert into t0(c0, c1) values (null, 1);
    select (select min(x.c0) from t0 x), t0.c1 from t0;