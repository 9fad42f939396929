-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f74beaabde.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create table t1(a char(3));
    create table t2(a char(3));
    create table t3(a char(3), b char(3));
    insert into t1 values('abc');
    insert into t3 values('abc', 'def');

    select 'point-1' as msg from rdb$database;
    select * from t1 left join t2 using(a) left join t3 using(a); -- abc||
    select * from t1 left join t2 using(a) left join t3 on t3.a=t2.a; -- abc|||
    select * from t1 left join t2 using(a) left join t3 on t3.a=t1.a;
    commit;
    -------------
    recreate table t1(w int, x int);
    recreate table t2(x int, y int);
    recreate table t3(w int, z int);

    select 'point-2' as msg from rdb$database;
    select * from t1 join t2 using(x) join t3 using(w);
    commit;
    -------------
    recreate table t1(a int,x int,y int);
    recreate table t2(b int,y int,z int);
    recreate table t3(c int,x int,z int);

    insert into t1 values(1,91,92);
    insert into t1 values(2,93,94);
    insert into t2 values(3,92,93);
    insert into t2 values(4,94,95);
    insert into t3 values(5,91,93);
    insert into t3 values(6,99,95);

    select 'point-3' as msg from rdb$database;
    select * from t1 natural join t2 natural join t3;