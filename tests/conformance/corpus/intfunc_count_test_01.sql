-- source: FirebirdSQL/firebird-qa tests/functional/intfunc/count/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
create table test(id int);
COMMIT;
    select count(*) from test;
    commit;