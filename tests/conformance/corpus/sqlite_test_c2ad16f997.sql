-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c2ad16f997.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int, y int);
    create table ta(x int);
    create table tb(y int);
    --select max((select avg(x) from tb)) from ta;
    select max((select a from (select count(1) as a from t1))) as v1 from t1;
    select max((select a from (select avg(x) a from tb))) as v2 from ta;