-- source: FirebirdSQL/firebird-qa tests/functional/domain/alter/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create domain test varchar(63);
COMMIT;
    alter domain test set default 'test string';
    commit;
    select rdb$field_name, rdb$default_source
    from rdb$fields where rdb$field_name=upper('test');