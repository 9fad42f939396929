-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ce82323194.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id integer primary key, name varchar(10));
    create view v2 as
    with t4(name) as
    (
        select 'a' from rdb$database union all select 'b' from rdb$database 
    )
    select name name from t4
    ;

    create view v3 as
    with t4(att, val, act) as (
        select 'c', 'd', 'e' from rdb$database union all
        select 'f', 'g', 'h' from rdb$database
    )
    select d.id id, p.name protocol, t.att att, t.val val, t.act act
    from t1 d
    cross join v2 p
    cross join t4 t;

    insert into t1 values (1, 'john');
    insert into t1 values (2, 'james');
    insert into t1 values (3, 'jingle');
    insert into t1 values (4, 'himer');
    insert into t1 values (5, 'smith');
    select * from v3;