-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_e12a0ae526.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test_0(f01 int, f02 int);
    create table test_1(f04 int, f05 int);
    create index test_2 on test_1(f05, f04);
    insert into test_0 values(0, 8);
    select (select min(f04) from test_0 left join test_1 on test_1.f05 is null) from test_0;