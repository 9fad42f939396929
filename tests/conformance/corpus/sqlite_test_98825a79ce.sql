-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_98825a79ce.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x char(10));
    insert into t1 values('right');
    insert into t1 values('wrong');
    select distinct x
    from (select x from t1 group by x)
    where x='right'
    order by x;