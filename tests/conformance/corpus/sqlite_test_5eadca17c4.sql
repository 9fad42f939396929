-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_5eadca17c4.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test_a(c0 int);
    create table test_b (c0 int, c1 int, c2 int);
    create view v_test as select 0 as c0 from rdb$database rows 0;

    insert into test_a values (0);
    insert into test_a values (1);
    insert into test_b(c0) values (0);
    insert into test_b(c0) values (1);
    select * from test_a left join test_b using(c0) inner join v_test using(c0);