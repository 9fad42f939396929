-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_190c2507ee.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create table t2(b int);
    create table t3(c int);
    create view v_test as select b from t2 order by 1;
    select 123 from t1, (select b from v_test union all select c from t3);