-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_dc6ebeda93.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int primary key using index t1_x);
    insert into t1 values(1);
    insert into t1 values(2);
    insert into t1 values(3);
    commit;
    -- set plan on;
    delete from t1 where exists(select 1 from t1 as v where v.x=t1.x-1);
    select * from t1;