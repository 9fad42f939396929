-- source: FirebirdSQL/firebird-qa tests/functional/fkey/primary/test_insert_pk_08.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table master_table (
        id_1 integer not null,
        id_2 varchar(20) not null,
        int_f  integer,
        primary key (id_1, id_2)
    );

    create table detail_table (
        id    integer primary key,
        fkey_1  integer,
        fkey_2  varchar(20)
    );

    alter table detail_table add constraint fk_detail_table foreign key (fkey_1, fkey_2) references master_table (id_1, id_2);
    commit;
    insert into master_table (id_1, id_2, int_f) values (1, 'one', 10);
    commit;
COMMIT;