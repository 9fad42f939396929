-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_join_on_position_function_result.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    recreate table t(id int, s varchar(30));
    commit;
    insert into t values(1, 'aaa');
    insert into t values(11, 'bbb');
    insert into t values(111, 'ccc');
    insert into t values(12, 'ddd');
    insert into t values(123, 'eee');
    insert into t values(1234, 'fff');
    commit;
    select t.id, t.s, x.p, position(','||cast(t.id as varchar(11))||',', x.p) k
    from t
      left join (select ',123,12,11,' p from rdb$database) x
      on position(','||cast(t.id as varchar(11))||',', x.p)>0
    ;