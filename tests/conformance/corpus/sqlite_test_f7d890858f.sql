-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f7d890858f.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (f01 integer primary key ) ;
    insert into test values ( 99 ) ;
    select
        exists(
            select count(*)over()
            from test
            order by (select sum(f01)over() from test)
        ) as chk
    from rdb$database;