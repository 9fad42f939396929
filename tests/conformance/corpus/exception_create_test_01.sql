-- source: FirebirdSQL/firebird-qa tests/functional/exception/create/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create exception test 'message to show';
    commit;
    select
        e.rdb$exception_name exc_name
        ,e.rdb$exception_number exc_number
        ,e.rdb$message exc_msg
    from rdb$exceptions e;