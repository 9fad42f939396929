-- source: FirebirdSQL/firebird-qa tests/functional/arno/derived_tables/test_17.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table table_10 (
      id integer not null,
      groupid integer,
      description varchar(10)
    );
    commit;

    insert into table_10 (id, groupid, description) values (0, null, null);
    insert into table_10 (id, groupid, description) values (1, 1, 'one');
    insert into table_10 (id, groupid, description) values (2, 1, 'two');
    insert into table_10 (id, groupid, description) values (3, 2, 'three');
    insert into table_10 (id, groupid, description) values (4, 2, 'four');
    insert into table_10 (id, groupid, description) values (5, 2, 'five');
    insert into table_10 (id, groupid, description) values (6, 3, 'six');
    insert into table_10 (id, groupid, description) values (7, 3, 'seven');
    insert into table_10 (id, groupid, description) values (8, 3, 'eight');
    insert into table_10 (id, groupid, description) values (9, 3, 'nine');
    commit;
COMMIT;
    select dt.*
    from (
        select t1.groupid, count(t1.id)
        from table_10 t1 group by t1.groupid
    ) dt (groupid, id_count)
    where
    dt.id_count = 2;