-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_587791f926.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 char(8) character set octets primary key, c1 int);
    insert into t0(c0) values (x'bb');
    insert into t0(c0) values (0);
    select count(*) from (select * from t0 where position(x'aabb' in t0.c0) > 0 order by t0.c0, t0.c1);
    select * from t0 where position(x'aabb' in t0.c0) > 0 order by t0.c0, t0.c1; -- no row is fetched
