-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_trigger_variable_assignment.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create table u(a int);
    set term ^;
    create trigger trg_u_aid for u after insert or update or delete as
        declare i int;
    begin
        i = old.a;
    end^
    commit^