-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b75a9ca6b0.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int, y int);
    insert into t1 values(1,1);
    insert into t1 values(2,0);
    commit;
    create index t1yx on t1(y,x);
    select x, y from t1 group by x, y order by x, y;