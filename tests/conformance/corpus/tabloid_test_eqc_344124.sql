-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_eqc_344124.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    recreate global temporary table gtt_test (
        id  integer
    ) on commit delete rows;

    set term  ^;
    create procedure test
    returns (
        o_id integer)
    as
    begin
      insert into gtt_test(id) values( 1 + rand() * 100 ) returning sign(id) into o_id;
      --o_id = 0;
      suspend;
    end
    ^
    set term ;^
    commit;
    select * from test;