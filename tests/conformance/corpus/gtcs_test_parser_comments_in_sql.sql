-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_parser_comments_in_sql.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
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


    -- Added 18.03.2020
    --#################

    -- single-line comment '*/
    select * from test;

    -- single-line comment --*/
    select * from test;

    /* * / / * q'{
       BEGIN multi-line comment-1
       '*/
    select * from test;


    /* '' BEGIN multi-line comment-2
       '* / / *  */
    select * from test;