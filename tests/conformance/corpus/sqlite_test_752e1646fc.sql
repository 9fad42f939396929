-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_752e1646fc.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (f01 varchar(1) primary key, f02 integer not null);

    insert into test (f01, f02) values('b', 1);
    insert into test (f01, f02) values('a', 2);
    insert into test (f01, f02) values('c', 2);
    select distinct f02
    from (
        select f01, f02 from test order by f01, f02 rows 1
    ) as t;