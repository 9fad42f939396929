-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b50528af44.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a char(10), b int, c int not null, primary key(a,b,c) using index t1_pk);

    insert into t1(a,b,c)
    select 'xyz' || (r/10), r/6, r
    from (
        select row_number()over()-1 as r
        from rdb$types,rdb$types
        rows 1997
    );
    insert into t1 values('abc',234,6);
    insert into t1 values('abc',345,7);
    select a,b,c from t1 
    where 
        b in (235, 345) 
        and c<=3 
        and a='abc' 
    order by a, b;