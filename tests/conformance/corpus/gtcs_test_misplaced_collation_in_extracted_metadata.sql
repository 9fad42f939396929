-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_misplaced_collation_in_extracted_metadata.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create domain domain_with_collate_clause as char(1)
        character set iso8859_1
        default 'v'
        check(value >='a' and value <='z')
        collate es_es;
    commit;
    create table table_with_collated_field (
        field_01 domain_with_collate_clause
            default 'w'
            collate pt_pt
    );
    alter table table_with_collated_field add constraint f01_check check( field_01 >= 'c' );
    commit;
COMMIT;