-- source: FirebirdSQL/firebird-qa tests/functional/index/alter/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test( a integer);
    create index test_idx on test(a);
    commit;
COMMIT;
    alter index test_idx inactive;
    commit;
    select
        rdb$index_name as idx_name,
        rdb$index_inactive as is_inactive
    from rdb$indices
    where rdb$index_name=upper('test_idx');