-- source: FirebirdSQL/firebird-qa tests/functional/index/alter/test_03.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test( a integer);
    create unique index test_idx_unq on test(a);
    commit;
COMMIT;
    alter index test_idx_unq inactive;
    commit;
    select
        rdb$index_name as idx_name
        ,rdb$index_inactive as is_inactive
        ,r.rdb$unique_flag as is_unique
    from rdb$indices r
    where rdb$index_name=upper('test_idx_unq');