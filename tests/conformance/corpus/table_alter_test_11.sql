-- source: FirebirdSQL/firebird-qa tests/functional/table/alter/test_11.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create table test(x int, y int, constraint test_unq unique(x,y) );
    alter table test drop constraint test_unq;
    commit;
    insert into test(x, y) values(1234, 4321);
    insert into test(x, y) values(1234, 4321);
    insert into test(x, y) values(null, null);
    insert into test(x, y) values(null, null);
    commit;
    -- this must show records with duplicates in (x,y):
    select * from test order by x,y;
    commit;