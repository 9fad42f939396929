-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f2369304e4.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    create table t2(y integer primary key, a int, b int);
    insert into t1 values(1);
    insert into t2 values(1,2,3);
    select * from t1 left join t2 on a=2 or b=3 where y is null;