-- source: FirebirdSQL/firebird-qa tests/functional/domain/alter/test_03.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create domain test varchar(63);
    commit;
COMMIT;
    alter domain test add constraint check (value like 'te%');
    commit;
    select rdb$field_name, rdb$validation_source from rdb$fields where rdb$field_name=upper('test');