-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f617ea3125.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(m char(2));
    insert into t1 values('az');
    insert into t1 values('by');
    insert into t1 values('cx');
    select '1' as msg, substring(m from 2) as m from t1 order by m;
    select '2' as msg, cast(substring(m from 2) as varchar(2) character set octets) as m from t1 order by m;