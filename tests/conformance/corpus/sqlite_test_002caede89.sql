-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_002caede89.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int, b int, c int, d int);
    create table t2(e int, f int);
    create index t1a on t1(a);
    create unique index t1b on t1(b);

    create table t3(g int);
    create table t4(h int);

    insert into t1 values(1,2,3,4);
    insert into t2 values(10,-8);

    insert into t3 values(4);
    insert into t4 values(5);
    select * from t3
    left join t1 on d=g
    left join t4 on c=h
    where (a=1 and h=3)
         or b in (
               select x+1 
               from (
                   select e+f as x, e
                   from t2
                   order by 1 rows 2
               )
               group by x
            );