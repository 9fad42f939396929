-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_bc878246ea.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (id integer primary key not null);
    insert into test values (1);
    select t1.id as id_1, t2.id as id_2
    from test as t1
    left join test as t2 on t2.id between 10 and 20
    join test as t3 on (t3.id = t1.id or t2.id is not null and t3.id = t2.id);