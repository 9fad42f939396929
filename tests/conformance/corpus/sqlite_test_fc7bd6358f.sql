-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_fc7bd6358f.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t(textid char(2));
    create table i(intid integer primary key);

    insert into t values('12');
    insert into t values('34');
    insert into i values(12);
    insert into i values(34);
    select t1.textid as a, i.intid as b, t2.textid as c
    from t t1, i, t t2
    where t1.textid = i.intid and t1.textid = t2.textid;