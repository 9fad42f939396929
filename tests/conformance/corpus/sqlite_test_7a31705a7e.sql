-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_7a31705a7e.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1 (a integer primary key);
    create table t2 (a integer primary key, b integer);
    create table t2x (b integer primary key);
    select * from (select x.b from (select t1.a as b from t1 join t2 on t1.a=t2.a) as x join t2x on x.b=t2x.b) y;