-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_sort_by_index_19.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create or alter procedure pr_filltable_53 as begin end;
    commit;

    recreate table table_53 (
      id1 integer,
      id2 integer
    );

    set term ^;
    create or alter procedure pr_filltable_53
    as
    declare variable fillid integer;
    declare variable fillid1 integer;
    begin
      fillid = 1;
      while (fillid <= 50) do
      begin
        fillid1 = (fillid / 10) * 10;
        insert into table_53
          (id1, id2)
        values
          (:fillid1, :fillid - :fillid1);
        fillid = fillid + 1;
      end
      insert into table_53 (id1, id2) values (0, null);
      insert into table_53 (id1, id2) values (null, 0);
      insert into table_53 (id1, id2) values (null, null);
    end
    ^
    set term ;^
    commit;

    execute procedure pr_filltable_53;
    commit;

    create asc index i_table_53_id1_asc on table_53 (id1);
    create desc index i_table_53_id1_desc on table_53 (id1);
    create asc index i_table_53_id2_asc on table_53 (id2);
    create desc index i_table_53_id2_desc on table_53 (id2);
    create asc index i_table_53_id1_id2_asc on table_53 (id1, id2);
    create desc index i_table_53_id1_id2_desc on table_53 (id1, id2);
    create asc index i_table_53_id2_id1_asc on table_53 (id2, id1);
    create desc index i_table_53_id2_id1_desc on table_53 (id2, id1);
    commit;
COMMIT;