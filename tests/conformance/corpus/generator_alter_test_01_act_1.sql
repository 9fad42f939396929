-- source: FirebirdSQL/firebird-qa tests/functional/generator/alter/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    recreate generator g;
    recreate view v_info as select rdb$initial_value as rdb_init, rdb$generator_increment as rdb_incr, gen_id(g,0) as gen_id_0 from rdb$generators where rdb$generator_name=upper('g');
    commit;
    select 'point-00' as msg, v.* from v_info v;

    alter sequence g increment by -1; commit;
    select 'point-01' as msg, v.* from v_info v;

    alter sequence g increment by 1; commit;
    select 'point-02' as msg, v.* from v_info v;

    alter sequence g restart with 0; commit;
    select 'point-03' as msg, v.* from v_info v;

    alter sequence g restart with -1; commit;
    select 'point-04' as msg, v.* from v_info v;

    alter sequence g restart with -1 increment by -1; commit;
    select 'point-05' as msg, v.* from v_info v;

    alter sequence g restart with -1 increment by 1; commit;
    select 'point-06' as msg, v.* from v_info v;

    alter sequence g restart with 1 increment by -1; commit;
    select 'point-07' as msg, v.* from v_info v;

    alter sequence g restart with 1 increment by 1; commit;
    select 'point-08' as msg, v.* from v_info v;
    commit;