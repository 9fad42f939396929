-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1b06916e01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int, c1 int check(c1 in(c1)), c2 int check (c2 not in(c0,c1)));
    insert into t0(c1) values('0');
    insert into t0(c0,c1) values('-1','-2');
    select c0,c1,c2,c2 not in(c0,c1) as chk from t0;