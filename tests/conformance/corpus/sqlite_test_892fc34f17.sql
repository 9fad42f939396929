-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_892fc34f17.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id integer primary key);
    create table t2(id integer primary key, c2 integer);
    create table t3(id integer primary key, c3 integer);

    insert into t1(id) values(456);
    insert into t3(id) values(1);
    insert into t3(id) values(2);
    select t1.id, x2.id, x3.id
    from t1
    left join (select * from t2) as x2 on t1.id=x2.c2
    left join t3 as x3 on x2.id=x3.c3;