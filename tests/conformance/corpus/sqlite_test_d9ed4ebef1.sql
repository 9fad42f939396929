-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d9ed4ebef1.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int unique);
    select * from t0 where c0 in (select first_value(0)over() from t0);