-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_db4d96798d.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    insert into t1 values(5);
    create view v1 as select x*2 y from t1;
    create view v2 as select * from v1 union all select * from v1;
    create view v4 as select * from v2 union all select * from v2;
    select * from v4 rows 3;