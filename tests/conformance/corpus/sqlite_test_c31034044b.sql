-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c31034044b.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    create table t1(c1 int);
    create view v0(c0) as select t1.c1 from t0 left join t1 on t0.c0 = t1.c1;

    insert into t0(c0) values(0);
    select * from v0 where v0.c0 is not null is not null;