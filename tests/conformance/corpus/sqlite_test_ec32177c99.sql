-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ec32177c99.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a integer primary key using index t1_a, b varchar(10));
    insert into t1(a,b) values(1,1);
    insert into t1(a,b) values(2,null);
    insert into t1(a,b) values(3,null);
    commit;

    create view v_test as
    select a
    from t1 x
    where 2 > (
        select count(*) from t1 y
        where
            x.b is not null and y.b is null
            or y.b < x.b
            or x.b is not distinct from y.b and y.a > x.a
    );
    select * from v_test;
    create index t1_b on t1(b);
    select * from v_test;