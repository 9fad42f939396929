-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b2d4edaffd.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    create view v0(c0) as select row_number()over() from t0 order by 1;
    insert into t0(c0) values (0);
    select count(*) from v0 where abs('1') = v0.c0; -- expected: 1, actual: 0
