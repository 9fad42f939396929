-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_execute_statement_within_procedure.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create generator gen_test1;
    set generator gen_test1 to 1111111;
    create generator gen_test2;
    set generator gen_test2 to 2222222;
    set term ^;
    create procedure rpl$generator_values
    returns (
       gen_name varchar(31),
       gen_value integer
    )
    as
    begin
      for
        select rdb$generator_name
        from rdb$generators
        where coalesce (rdb$system_flag, 0) = 0
        order by 1
        into :gen_name do
      begin
        execute statement 'select gen_id(' || gen_name || ',0) from rdb$database' into :gen_value;
        suspend;
      end
    end
    ^
    set term ;^
    commit;
    select 'point-1' msg, p.* from rpl$generator_values p;
    select 'point-2' msg, p.* from rpl$generator_values p;