-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_gtt_unexpectedly_becomes_empty.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    set autoddl off;

    create global temporary table gtt_pub(
        id int
    ) on commit preserve rows;

    create table t_drop(
        id int
    );
    commit;

    insert into gtt_pub(id) values (1);
    select id as gtt_pub_id_before from gtt_pub;

    drop table t_drop;
    commit;
    select id as gtt_pub_id_after from gtt_pub;