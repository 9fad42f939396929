-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_123c9ba321.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int);
    create table t2(x int, y int);
    insert into t1 values(1,2);
    insert into t2 values(1,3);
    select y from t1, t2 where a=x and b<=y order by b desc;
    commit;
    create index t1ab on t1(a,b);
    select y from t1, t2 where a=x and b<=y order by b desc;