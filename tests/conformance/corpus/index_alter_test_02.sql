-- source: FirebirdSQL/firebird-qa tests/functional/index/alter/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test_active_state_toggle( a integer);
    commit;
    create index test_active_state_toggle_idx on test_active_state_toggle(a);
    commit;
COMMIT;
    alter index test_active_state_toggle_idx inactive;
    alter index test_active_state_toggle_idx active;
    commit;
    select rdb$index_name, rdb$index_inactive
    from rdb$indices
    where rdb$index_name=upper('test_active_state_toggle_idx');