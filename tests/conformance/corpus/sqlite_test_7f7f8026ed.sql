-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_7f7f8026ed.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create table t1(x integer primary key, y char(10));

    insert into t1(x,y) 
    with recursive c(x) as (select 1 x from rdb$database union all select x+1 from c where x<250)
    select x*10, x || '*'  from c;
    savepoint p1;

    select count(*) as cnt_point_1a from t1;

    insert into t1(x,y)
    with recursive c(x) as (select 1 x from rdb$database union all select x+1 from c where x<250)
    select x*10+1, x || '*'  from c;

    rollback to p1;

    select count(*) as cnt_point_1b from t1;

    savepoint p2;

    insert into t1(x,y)
    with recursive c(x) as (select 1 x from rdb$database union all select x+1 from c where x<10)
    select x*10+2, x || '*' from c;

    rollback to p2;
    release savepoint p1 only;
    commit;
    select count(*) as cnt_final from t1;