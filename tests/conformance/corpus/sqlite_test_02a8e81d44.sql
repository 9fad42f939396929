-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_02a8e81d44.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    insert into t1 values(1);
    insert into t1 values(2);

    select 'q1' as msg from rdb$database;
    select x.* from (select * from t1 rows 1) x UNION ALL select t1.* from t1 rows 0;

    select 'q2' as msg from rdb$database;
    select x.* from (select * from t1 rows 1) x UNION select t1.* from t1 rows 0;

    select 'q3' as msg from rdb$database;
    select x.* from (select * from t1 rows 0) x UNION ALL select t1.* from t1 rows 1;

    select 'q4' as msg from rdb$database;
    select x.* from (select * from t1 rows 0) x UNION select t1.* from t1 rows 1;