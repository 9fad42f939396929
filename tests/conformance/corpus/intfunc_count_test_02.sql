-- source: FirebirdSQL/firebird-qa tests/functional/intfunc/count/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test( id integer);
    insert into test values(0);
    insert into test values(0);
    insert into test values(null);
    insert into test values(null);
    insert into test values(null);
    insert into test values(1);
    insert into test values(1);
    insert into test values(1);
    insert into test values(1);
    commit;
COMMIT;
    select count(*) as cnt_all, count(id) as cnt_nn, count(distinct id) as cnt_unq from test;
    commit;