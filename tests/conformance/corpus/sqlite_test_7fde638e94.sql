-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_7fde638e94.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create table t3(x int);

    insert into t1 values(1);
    insert into t1 values(2);
    insert into t1 values(3);
    commit;

    create view v2 as select a, 1 as b from t1;

    insert into t3 values(2);
    insert into t3 values(4);
    select * from t3 left join v2 on a=x where b=1;