-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d11a6e908f.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1 (id integer primary key, data char(10));
    create table t2 (id integer primary key, data char(10));

    insert into t1(id,data) values(9,'nine-a');
    insert into t1(id,data) values(10,'ten-a');
    insert into t1(id,data) values(11,'eleven-a');
    insert into t2(id,data) values(9,'nine-b');
    insert into t2(id,data) values(10,'ten-b');
    insert into t2(id,data) values(11,'eleven-b');
    select id from (
      select id,data from (
         select * from t1 union all select * from t2
      )
      where id=10 order by data
    );
    commit;
    -----------------------
    recreate table t1(id integer, data char);
    recreate table t2(id integer, data char);
    insert into t1 values(4, 'a');
    insert into t2 values(3, 'b');
    insert into t1 values(2, 'c');
    insert into t2 values(1, 'd');
    select data, id from (
      select id, data from (
         select * from t1 union all select * from t2
      ) order by data
    );