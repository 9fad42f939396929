-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_93fb9f89d6.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int,y int);
    create table t2(a int, b char);
    create index t2b on t2(b);

    insert into t1 values(1,2);
    insert into t1 values(2,7);
    insert into t1 values(3,4);
    insert into t2 values(1,2);
    insert into t2 values(5,6);
    select t1.*, t2.*, y = b as chk
    from t1, t2 where y=b;