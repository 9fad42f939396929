-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_2d5a316356.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table rt0(c0 int, c1 int, c2 int);
    create view v0(c0) as select 1 from rdb$database;
    insert into rt0(c1) values (1);
    select v0.c0, rt0.c0, rt0.c1, rt0.c2
    from v0
    cross join rt0
    where
        rt0.c1 in (select 1 from rdb$database)
        and rt0.c1 > 0;