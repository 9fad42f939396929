-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_3557ad65a0.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int);
    insert into t1 values(1,1);
    insert into t1 values(2,1);
    insert into t1 values(3,1);
    insert into t1 values(2,2);
    insert into t1 values(3,2);
    insert into t1 values(4,2);
    commit;
    create index t1ab on t1(a,b);
    select distinct b from t1 where a in (1,2,3);