-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_82b588d342.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test_a(v1 int);
    recreate table test_b(v5 int, v4 int);
    create index test_b_v4_v5 on test_b(v4, v5);
    insert into test_a values(0);
    select test_b.v5 from test_a left join test_b on test_b.v4 is null and test_b.v5 in( 0 );