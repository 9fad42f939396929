-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_ora_4475843.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    recreate table test(
        p_c_id   int,
        v_id     int,
        r_m_i_id int not null,
        r_m_s_id int,
        constraint pk_test primary key (p_c_id, v_id)
    );
    insert into test(p_c_id, v_id, r_m_i_id, r_m_s_id) values(102, 646, 318, 1089);
    insert into test(p_c_id, v_id, r_m_i_id, r_m_s_id) values(102, 647, 317, 1089);
    insert into test(p_c_id, v_id, r_m_i_id, r_m_s_id) values(102, 648, 316, 1363);
    insert into test(p_c_id, v_id, r_m_i_id, r_m_s_id) values(102, 649, 315, null);
    commit;
    select
        (
            select rmis.s_id
            from (
                select
                  316 as r_m_i_id
                  ,1089      as s_id
                  ,'true'    as i_d_s
                from rdb$database
                union all
                select
                  316 as r_m_i_id
                  ,1363     as s_id
                  ,'false'  as i_d_s
                from rdb$database
            ) rmis
            where rmis.r_m_i_id = pm.r_m_i_id
            and (
                pm.r_m_s_id    is null and rmis.i_d_s   = 'true'
                or
                pm.r_m_s_id is not null and rmis.s_id = pm.r_m_s_id
            )
            fetch first 1 rows only
        ) as supplier
        ,pm.r_m_s_id
        ,pc.m_c_id
        ,pc.id
    from test pm
    inner join (select 102 as id, 10 as m_c_id from rdb$database ) pc on pc.id = pm.p_c_id
    where
        pm.p_c_id = 102
        and pm.v_id = 648;