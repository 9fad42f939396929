-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_desc_02_segments_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table table_2_10 (
      f1 integer,
      f2 integer
    );
    
    insert into table_2_10 (f1, f2) values (1, 1);
    insert into table_2_10 (f1, f2) values (1, 2);
    insert into table_2_10 (f1, f2) values (1, 3);
    insert into table_2_10 (f1, f2) values (1, 4);
    insert into table_2_10 (f1, f2) values (1, 5);
    insert into table_2_10 (f1, f2) values (1, 6);
    insert into table_2_10 (f1, f2) values (1, 7);
    insert into table_2_10 (f1, f2) values (1, 8);
    insert into table_2_10 (f1, f2) values (1, 9);
    insert into table_2_10 (f1, f2) values (1, 10);
    insert into table_2_10 (f1, f2) values (2, 1);
    insert into table_2_10 (f1, f2) values (2, 2);
    insert into table_2_10 (f1, f2) values (2, 3);
    insert into table_2_10 (f1, f2) values (2, 4);
    insert into table_2_10 (f1, f2) values (2, 5);
    insert into table_2_10 (f1, f2) values (2, 6);
    insert into table_2_10 (f1, f2) values (2, 7);
    insert into table_2_10 (f1, f2) values (2, 8);
    insert into table_2_10 (f1, f2) values (2, 9);
    insert into table_2_10 (f1, f2) values (2, 10);
    commit;
    
    create desc index i_table_2_10_desc on table_2_10 (f1, f2);
COMMIT;
    select
      t.f1,
      t.f2
    from
      table_2_10 t
    where
    t.f1 = 1 and t.f2 >= 6;