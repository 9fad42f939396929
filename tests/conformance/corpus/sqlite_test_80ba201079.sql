-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_80ba201079.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a char);
    create index i1 on t1(a);
    create table t2(b char);
    create table t3(c char);

    insert into t1 values('a');
    insert into t2 values('b');
    insert into t3 values('c');
    select *
    from t1 cross join t2
    where
        (a = 'a' and b = 'x')
        or
        (  a = 'a'
           and
           exists (select * from t3 where c = 'c')
        );