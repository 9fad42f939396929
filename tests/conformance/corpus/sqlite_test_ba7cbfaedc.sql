-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ba7cbfaedc.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    insert into t1 values(1);
    insert into t1 values(2);
    commit;
    create descending index ix1 on t1(x);
    select * from t1 group by x order by x;