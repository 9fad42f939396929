-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_4766f44486.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int, y int);
    insert into t1 values(1, 1);
    insert into t1 values(1, 2);
    insert into t1 values(2, 2);
    insert into t1 values(2, 1);
    select * from t1 order by x+0, y;
    commit;
    create index i1 on t1 computed by(x+0);
    select * from t1 order by x+0, y;