-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_5e3c886796.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a integer primary key);
    create table t2(b integer primary key);

    insert into t1(a) values(1);
    insert into t1(a) values(2);
    insert into t2(b) values(1);
    select a from t1 where a not in (select a from t2);