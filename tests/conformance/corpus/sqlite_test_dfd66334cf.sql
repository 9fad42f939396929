-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_dfd66334cf.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    create table t1(c0 int);
    insert into t0 values(0);
    insert into t1 values(0);
    select * from t0 left join t1 using(c0) where (t1.c0 between 0 and 0) > ('false' = (t0.c0 = 0));