-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_transactions_autocommit_2.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test_1 (x integer);
    recreate table test_2 (x integer);
    recreate table test_3 (x integer);
    create unique index test_3_x_uniq on test_3 (x);
    commit;
    set term ^;
    create or alter trigger trg_test1_ai for test_1 active after insert position 0 as
    begin
        insert into test_2 values (new.x * 10);
        insert into test_3 values (new.x * 100);
    end ^
    set term ;^

    insert into test_3 values (1000);
    commit;
COMMIT;