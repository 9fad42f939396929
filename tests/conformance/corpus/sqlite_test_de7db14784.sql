-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_de7db14784.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t3(id_txt varchar(5) primary key, b varchar(5), x int);
    create table t4(c varchar(5), y int);
    insert into t3 values('one', 'i', 1);
    insert into t3 values('two', 'ii', 2);
    insert into t3 values('three', 'iii', 3);
    insert into t3 values('four', 'iv', 4);
    insert into t3 values('five', 'v', 5);

    insert into t4 values('FIVE',5);
    insert into t4 values('four',4);
    insert into t4 values('TWO',2);
    insert into t4 values('one',1);
    select id_txt from t3 where exists (select 1 from t4 where t3.id_txt = t4.c and t3.x = t4.y rows 1);