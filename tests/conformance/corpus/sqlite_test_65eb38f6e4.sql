-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_65eb38f6e4.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create index t1a on t1(a);
    insert into t1(a) values(null);
    insert into t1(a) values(null);
    insert into t1(a) values(42);
    insert into t1(a) values(null);
    insert into t1(a) values(null);

    create table t2(dummy int);
    select count(*) from t1 left join t2 on a is not null;