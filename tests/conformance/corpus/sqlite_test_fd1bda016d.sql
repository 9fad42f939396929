-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_fd1bda016d.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table t0(v1 varchar(10));
    insert into t0 values(2);
    insert into t0 values(3);
    select 0 in (select v1 from t0) as chk
    from t0
    where v1 = 2 or exists(select v1 from t0 rows 0);