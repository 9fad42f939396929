-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_2f7170d73b.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    create table t2(y int, z int);
    select (select y from t2 where z = cnt) as v1
    from (
        select count(*) as cnt from t1
    );