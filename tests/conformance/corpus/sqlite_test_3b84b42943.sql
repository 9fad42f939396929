-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_3b84b42943.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    create table t1(c0 int, c1 boolean default true);
    insert into t0(c0) values(0);
    select t1.c1 is true as chk
    from t0 left join t1 using(c0);
    select t1.c1 is true as chk
    from t0 natural left join t1;