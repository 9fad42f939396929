-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1c69be2daf.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(m char(2));
    insert into t1 values('ax');
    insert into t1 values('bx');
    insert into t1 values('cy');
    select 'case-0' as msg, m, count(*) from t1 group by m;
    select 'case-1' as msg, substring(m from 2 for 1) as m_alias, count(*) from t1 group by m_alias;
    select 'case-2' as msg, substring(m from 2 for 1) as m, count(*) from t1 group by m;