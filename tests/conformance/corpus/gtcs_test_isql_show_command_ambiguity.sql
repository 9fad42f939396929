-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_isql_show_command_ambiguity.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create table a_table(a int);
    create view "a_table" as select a from a_table;

    create table "a_view"(a int);
    create view a_view as select a from "a_view";