-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_full_join_push_where_predicate.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    recreate table t (
        f1  varchar(10),
        f2  integer
    );

    insert into t (f1, f2) values ('a', 1);
    insert into t (f1, f2) values ('b', 1);
    insert into t (f1, f2) values ('c', 1);
    insert into t (f1, f2) values ('b', 2);
    insert into t (f1, f2) values ('c', 2);
    insert into t (f1, f2) values ('d', 2);
    commit;

    with
      t1 as (select f1 from t where f2 = 1)
     ,t2 as (select f1 from t where f2 = 2)
    select
      t1.f1 t1_f1,
      t2.f1 t2_f1
    from
      t1 full join t2 on t1.f1 = t2.f1
    where t1.f1 is null
    order by 1,2
    ;