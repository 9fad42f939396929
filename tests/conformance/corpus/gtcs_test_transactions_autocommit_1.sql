-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_transactions_autocommit_1.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test_1 (x integer);
    recreate table test_2 (x integer);
    recreate table test_3 (x integer);
    commit;
    set term ^;
    create or alter trigger trg_test1_ai for test_1 active after insert position 0 as
    begin
        insert into test_2 values (new.x * 7);
        insert into test_3 values (new.x * 777);
    end ^
    set term ;^
    commit;
COMMIT;