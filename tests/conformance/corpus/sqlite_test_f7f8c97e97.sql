-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f7f8c97e97.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int);
    insert into t1 values(1,2);
    insert into t1 values(1,18);
    insert into t1 values(2,19);
    select x, y from (
      select a as x, sum(b) as y from t1 group by a
      UNION
      select 98, 99 from rdb$database
    ) as w where y>=20;