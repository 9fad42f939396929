-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_a976c487d1.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c1 boolean);
    create table t1(c0 boolean);
    create view v0 as select t0.c1 from t1 left join t0 on t0.c1 = t1.c0;
    insert into t1 values (true);
    select * from v0 where not(v0.c1 is false);