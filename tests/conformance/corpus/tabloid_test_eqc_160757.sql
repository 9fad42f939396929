-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_eqc_160757.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create or alter procedure sp_test as begin end;

    recreate table test (
        id    int primary key using index test_pk,
        val_a   int,
        val_b  int
    );

    set term ^;
    create or alter procedure sp_test(
        a_id int,
        a_val_1 int,
        a_val_2 int
            )
    returns (
        o_id int,
        o_is_equ varchar(10)
    )
    as
    begin
        o_id=a_id;
        o_is_equ = iif( a_val_1 is not distinct from a_val_2, 'Passed.', 'Failed.');
        suspend;
    end
    ^
    set term ;^
    commit;

    insert into test (id, val_a, val_b ) values (1, 0, 0);
    insert into test (id, val_a, val_b ) values (2, 1, 0);
    insert into test (id, val_a, val_b ) values (3, 0, 1);

    --set echo on;

    select 'test_1' as msg, t.*, p.*
    from  test t
    left join sp_test(t.id,t.val_a,t.val_b) p
    on p.o_id=t.id
    ;

    select 'test_2' as msg, t.*, p.*
    from  test t
    left join sp_test (t.id,t.val_a,t.val_b) p on p.o_id=t.id
    where t.id=2
    ;