-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_38cb5df375.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t(a int);
    insert into t values(1);
    insert into t values(2);
    select * from (select * from t order by a)
    union all
    select * from (select a from t)
    rows 1;