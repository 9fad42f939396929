-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_57c47526c3.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    create view v0(c0) as select cast(t0.c0 as integer) from t0;
    create table t1_a(a integer primary key, b char(10));
    create table t1_b(c integer primary key, d char(10));
    create view t1 as 
      select a, b from t1_a
      union all
      select c, c from t1_b
    ;
    commit;

    insert into t0 values(0);
    insert into t1_a values(1,'one');
    insert into t1_a values(4,'four');
    insert into t1_b values(2,'two');
    insert into t1_b values(5,'five');
    select * from (
      select t1.a as a, t1.b as b, t0.c0 as c, v0.c0 as d
        from t0 left join v0 on v0.c0>'0',t1
    ) as t2 where b='2';

    select * from (
      select t1.a, t1.b, t0.c0 as c, v0.c0 as d
        from t0 left join v0 on v0.c0>'0',t1
    ) as t2 where b='2';