-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_be84e357c0.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    create table t2(b int, c int);
    insert into t1 values(1);
    select distinct a from t1 left join t2 on a=b order by c is null;