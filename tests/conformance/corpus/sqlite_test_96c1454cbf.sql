-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_96c1454cbf.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int primary key using index t1_pk, y int);
    create table t2(z int);

    insert into t1(x,y) values(1,1);
    insert into t1(x,y) values(2,1);
    insert into t1(x,y) values(3,1);
    insert into t1(x,y) values(4,1);
    insert into t1(x,y) values(5,5);
    insert into t1(x,y) values(6,6);
    insert into t1(x,y) values(7,4);

    insert into t2(z) values(1);
    insert into t2(z) values(2);
    insert into t2(z) values(3);
    insert into t2(z) values(4);
    insert into t2(z) values(5);
    insert into t2(z) values(6);
    insert into t2(z) values(7);
    select '1' msg,x,y from t1 where x in (select z from t2) order by y desc;
    select '2' msg,x,y from t1 where x in (select z from t2) order by y desc rows 3;
    commit;

    --########################################################################
    -- also: https://www.sqlite.org/src/tktview/0c4df46116

    create table t3(a int, b int, c int);
    create index t3x on t3(a,b,c);
    create descending index t3c on t3(c,b,a);
    insert into t3 values(0,1,99);
    insert into t3 values(0,1,0);
    insert into t3 values(0,0,0);
    select '3' msg, t3.* from t3 where a=0 and (c=0 or c=99) order by c desc, b desc, a desc;
    select '4' msg, t3.* from t3 where a=0 and (c=0 or c=99) order by c desc, b desc, a desc rows 1;