-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c620261b5b.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create table t2(b int);
    create table t3(c integer primary key);
    insert into t1 values(1);
    insert into t3 values(1);
    select 'a row' as msg from t1 left join t2 on b=a join t3 on c=a;