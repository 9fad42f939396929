-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d805526eae.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(w integer primary key, x int);
    create table t2(y integer, z int);
    insert into t1 values(1,2);
    insert into t2 values(1,3);
    select *
    from t1 cross join t2
    where w=y and y is not null;