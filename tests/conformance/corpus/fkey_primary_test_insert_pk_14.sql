-- source: FirebirdSQL/firebird-qa tests/functional/fkey/primary/test_insert_pk_14.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table master_table (
        id integer primary key,
        int_f  integer
    );

    create table detail_table (
        id    integer primary key,
        fkey  integer
    );

    alter table detail_table add constraint fk_detail_table foreign key (fkey) references master_table (id);
    commit;
    insert into master_table (id, int_f) values (1, 10);
    commit;
COMMIT;