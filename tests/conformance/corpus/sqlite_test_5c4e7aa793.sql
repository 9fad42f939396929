-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_5c4e7aa793.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int primary key using descending index t0_pk_desc);
    insert into t0(c0) values (0);
    select * from t0 where t0.c0 > null;