-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_31338dca7e.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int);
    create table t2(y int);
    insert into t1 values(111);
    insert into t1 values(222);
    insert into t2 values(333);
    insert into t2 values(444);
    select 'noindex', t1.*, t2.* from t1, t2
    where (x=111 and y!=444) or x=222;
    commit;

    create index t1x on t1(x);

    select 'w/index', t1.*, t2.* from t1, t2
    where (x=111 and y!=444) or x=222;