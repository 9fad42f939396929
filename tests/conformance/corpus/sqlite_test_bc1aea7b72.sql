-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_bc1aea7b72.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create table t1(a integer, b integer);
    insert into t1 values(1,2);
    insert into t1 values(3,4);
    select 'point-1' msg, x.*, y.*
    from t1 as x
    left join (select a as c, b as d from t1) as y on a=c
    where d=4 or d is null;

    -- incorrect answer when order by used
    select 'point-1' msg, x.*, y.*
    from t1 as x
    left join (select a as c, b as d from t1) as y on a=c
    where d=4 or d is null
    order by a;