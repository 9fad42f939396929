-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1dcb4d4496.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x varchar(5));
    create table t2(y varchar(5));
    create index t1_x on t1(x);
    create index t2_y on t2(y);

    insert into t1 values('good');
    insert into t1 values('bad');
    insert into t2 values('good');
    insert into t2 values('bad');
    -- set plan on;
    select *
    from t1
    join t2 on x = y
    where x='good' and y='good';