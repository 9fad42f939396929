-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_db87229497.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create table t2(b int);
    insert into t1 values(1);
    insert into t1 values(1);
    insert into t1 values(2);
    insert into t2 values(1);
    insert into t2 values(2);
    select * from t2 where b in (select distinct a from t1 rows 2);