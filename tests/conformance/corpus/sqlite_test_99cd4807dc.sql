-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_99cd4807dc.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    insert into t1(x) values(1);
    select (select x from t1 rows 0) from rdb$database;