-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c997b11c4d.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a integer primary key);
    create table t2(b integer primary key, c integer);
    create table t3(d integer);

    insert into t1 values(1);
    insert into t1 values(2);
    insert into t1 values(3);

    insert into t2 values(3, 1);
    insert into t2 values(4, 2);
    insert into t2 values(5, 3);

    insert into t3 values(4);
    insert into t3 values(3);
    insert into t3 values(5);
    select t1.a from t1, t2, t3 where t1.a=t2.c and t2.b=t3.d order by t1.a;