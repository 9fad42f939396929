-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1e39b966ae.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a integer primary key, b varchar(10));
    create table t2(x integer primary key, y varchar(10));
    insert into t1(a,b) values(1,null);
    select t1.*, b is not null and y='xyz' as chk
    from t1
    left join t2 on b = x
    ;
    select a
    from t1
    left join t2 on (b=x)
    where not ( b is not null and y='xyz' );