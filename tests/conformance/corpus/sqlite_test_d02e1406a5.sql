-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d02e1406a5.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int, c int);
    create table t2(d int, e int, f int);

    insert into t1 values(1,2,3);
    insert into t1 values (4,5,6);

    insert into t2 values(3,6,9);
    insert into t2 values(4,8,12);
    select * from t1 as x left join t2 as y on (y.d=x.c) or (y.e=x.b);