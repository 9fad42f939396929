-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_4e8e4857d3.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(aa int, bb int);
    create index t1x1 on t1 computed by( abs(aa) );
    create index t1x2 on t1 computed by( abs(bb) );
    insert into t1 values(-2,-3);
    insert into t1 values(+2,-3);
    insert into t1 values(-2,+3);
    insert into t1 values(+2,+3);
    select * from t1
    where 
      ( (abs(aa)=1 and 1=2) or abs(aa)=2 )
      and abs(bb)=3
    ;