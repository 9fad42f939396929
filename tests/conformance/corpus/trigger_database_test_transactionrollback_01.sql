-- source: FirebirdSQL/firebird-qa tests/functional/trigger/database/test_transactionrollback_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create sequence g;
    commit;

    create view v_check as
    select rdb$get_context('USER_SESSION', 'TRG_TX') as ctx
    from rdb$database;
    commit;

    set term ^;
    create or alter trigger trg_tx_rbak inactive on transaction rollback position 0 as
    begin
      --- nop ---
    end
    ^
    set term ;^
    commit;

    recreate table test(id int);
    commit;

    recreate table log (main_app_tx int,  db_trigger_tx int default current_transaction, add_info varchar(80) );
    commit;

    set term ^;
    create or alter trigger trg_tx_rbak inactive on transaction rollback position 0 as
    begin
        rdb$set_context('USER_SESSION', 'TRG_TX', gen_id(g,1));
    end
    ^
    set term ;^
    commit;

    set autoddl off;
    alter trigger trg_tx_rbak active;
    commit;

    select gen_id(g,0) as curr_g, v.* from v_check v; -- 0, <null>

    rollback; -- this should increase value of sequence 'g' by 1 and assign new value to context var. 'TRG_TX'

    set transaction no wait;
    select gen_id(g,0) as curr_g, v.* from v_check v; -- 1, 1 (the same! becase Tx START should not be watched by trg_tx_rbak)

    commit;
    select gen_id(g,0) as curr_g, v.* from v_check v; -- 1, 1 (the same! because COMMIT should not be watched by trg_tx_rbak)

    set term ^;
    create or alter trigger trg_tx_rbak active on transaction rollback position 0 as
    begin
        rdb$set_context('USER_SESSION', 'TRG_TX', gen_id(g,1234)/0);
    end
    ^
    set term ;^
    commit;

    -- this should increase value of sequence 'g' by 1234 but context var. 'TRG_TX'
    -- will store old value because of zero-divide exception
    rollback;

    -- NB: client should NOT get exception (zero divide) from trigger which is defined for __ROLLBACK__ event!

    select gen_id(g,0) as curr_g, v.* from v_check v; -- 1235, 1
