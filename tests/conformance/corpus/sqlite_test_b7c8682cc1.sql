-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b7c8682cc1.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a integer primary key, b int, c int, d int);
    create table t2(x integer primary key, y int);
    create table t3(p integer primary key, q int);
    insert into t1 values(2,3,4,5);
    insert into t1 values(3,4,5,6);
    insert into t2 values(2,4);
    insert into t3 values(5,55);
    select *
    from t1 left join t2 on t2.y = t1.b cross join t3
    where t1.c = t3.p or t1.d = t3.p;