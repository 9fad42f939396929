-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_66e4b0e271.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 boolean);
    create view v0(c0) as select null and null from t0;
    insert into t0(c0) values (null);
    --select v0.c0 as v_c0, t0.c0 as t_c0 from v0 natural join t0; -- expected: {null|null}, actual: {}
    --select v0.c0 as v_c0, t0.c0 as t_c0 from v0 join t0 on v0.c0 is not distinct from t0.c0; -- expected: {null|null}, actual: {}
    select v0.c0 as v_c0, t0.c0 as t_c0 from v0 left join t0 on v0.c0; -- expected: {null|null}, actual: {}
