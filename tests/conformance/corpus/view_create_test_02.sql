-- source: FirebirdSQL/firebird-qa tests/functional/view/create/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test(id int);
    create view v_test as select id, 5 as x from test;

    insert into test(id) values(1);
    select * from v_test;