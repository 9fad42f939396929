-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_6c1d3febc0.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1 (c0 real, c1 real, unique(c0, c1) using index t1_unq);
    insert into t1(c0, c1) values (0, 9223372036854775807);
    insert into t1(c0, c1) values (0, 0);
    update t1 set c0 = null;
    select *  from t1 where c0 is null;