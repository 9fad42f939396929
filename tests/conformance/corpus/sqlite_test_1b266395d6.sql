-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1b266395d6.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (id integer primary key, parentid integer references test(id) on delete cascade, c1 char(10));
    update or insert into test(id, parentid, c1) values (1, null, 'a') matching (id);
    update or insert into test(id, parentid, c1) values (2, 1, 'a-2-1');
    update or insert into test(id, parentid, c1) values (3, 2, 'a-3-2');
    update or insert into test(id, parentid, c1) values (4, 3, 'a-4-3');
    update or insert into test(id, parentid, c1) values (2, 3, 'a-2-3');
    select * from test;