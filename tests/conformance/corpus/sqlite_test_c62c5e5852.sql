-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c62c5e5852.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table t0(c0 varchar(10));
    create index i0 on t0 computed by ('0' like coalesce(c0, 0));
    insert into t0(c0) values (null);
    insert into t0(c0) values (1);
    insert into t0(c0) values (-1);
    select * from t0 where '0' like coalesce(c0, 0);