-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_4baa464912.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    insert into t1 values(null);
    insert into t1 values(1);
    select '1' msg, a from t1 where a < 10;
    select '2' msg, a from t1 where a+0 < 10;
    commit;

    create index t1x1 on t1(a);
    create index t1x2 on t1 computed by (a+0);
    select '3' msg, a from t1 where a < 10;
    select '4' msg, a from t1 where a+0 < 10;