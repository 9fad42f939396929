-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_3c27b97e31.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create table t1(a real);
    insert into t1 values( 836627109860825358 );
    select * from t1 where a = cast(836627109860825358 as real); -- returns 1 row
    commit;

    create index i1 on t1(a);
    select * from t1 where a = cast(836627109860825358 as real); -- same query now returns 0 rows
