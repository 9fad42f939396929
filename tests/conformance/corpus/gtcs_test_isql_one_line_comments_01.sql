-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_isql_one_line_comments_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create table test (n integer);
    insert into test values (1);

    -- I am a comment

    /* BEGIN */
    -- I am a comment
    select * from test;
    /* END */

    /* BEGIN */
    -- comment with unclosed 'quoted string
    select * from test;
    /* END */

    /* BEGIN */
    -- comment with unclosed "quoted string
    select * from test;
    /* END */

    /* BEGIN */
    -- I am a comment;
    select * from test;
    /* END */

    /* BEGIN with unclosed "quoted */
    -- I am a comment;
    select * from test;
    /* END */

    select * /*
    comment
    */
    from test;

    select * 
    /* comment */
    from test;

    select * 
    -- comment
    from test;

    /*
    Comment
    */ select * from test;