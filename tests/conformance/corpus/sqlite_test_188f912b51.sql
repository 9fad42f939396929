-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_188f912b51.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 varchar(1), check(c0 in (c0)));
    insert into t0 values(0);
    update t0 set c0 = 0;
    select * from t0;