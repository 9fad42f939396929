-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_a179fe7465.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int, primary key(a,b));
    create table t2(x int, y int, primary key(x,y));

    insert into t1 values(1,1);
    insert into t1 values(1,2);
    insert into t2 values(3,3);
    insert into t2 values(4,4);
    select 'query-1' msg, a, x from t1, t2 order by 1, 2;
    commit;

    ------------------------------------------------
    
    create table t3(a int);
    create index t3a on t3(a);
    create table t4(x int);
    create index t4x on t4(x);

    insert into t3 values(1);
    insert into t3 values(1);
    insert into t4 values(3);
    insert into t4 values(4);
    select 'query-2' msg, a, x from t3, t4 order by 1, 2;