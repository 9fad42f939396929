-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_asc_01_segments_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table table_66 (
      id integer
    );
    
    set term ^ ;
    create procedure pr_filltable_66
    as
    declare variable fillid integer;
    begin
      fillid = 2147483647;
      while (fillid > 0) do
      begin
        insert into table_66 (id) values (:fillid);
        fillid = fillid / 2;
      end
      insert into table_66 (id) values (null);
      insert into table_66 (id) values (0);
      insert into table_66 (id) values (null);
      fillid = -2147483648;
      while (fillid < 0) do
      begin
        insert into table_66 (id) values (:fillid);
        fillid = fillid / 2;
      end
    end
    ^
    set term ; ^
    commit;
    
    execute procedure pr_filltable_66;
    commit;
    
    create asc index i_table_66_asc on table_66 (id);
COMMIT;
    select id from table_66 t66 where t66.id < 0;