-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c5ea805691.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    insert into t1 values(3);
    insert into t1 values(1);
    insert into t1 values(5);
    insert into t1 values(2);
    insert into t1 values(6);
    insert into t1 values(4);
    insert into t1 values(5);
    insert into t1 values(1);
    insert into t1 values(3);
    commit;
    create descending index t1x on t1(x);
    select distinct x from t1 order by x asc;