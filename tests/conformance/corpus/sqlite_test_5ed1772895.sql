-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_5ed1772895.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int unique not null, b int not null);
    create index t1ba on t1(b,a);
    create table t2(x int not null references t1(a), y int not null);
    create unique index t2xy on t2(x,y);
    insert into t1 values(1,1);
    insert into t1 values(3,1);
    insert into t2 values(1,13);
    insert into t2 values(1,15);
    insert into t2 values(3,14);
    insert into t2 values(3,16);
    select b, y from t1 cross join t2 where x=a order by b, y;