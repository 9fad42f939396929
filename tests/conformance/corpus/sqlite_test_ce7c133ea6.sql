-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ce7c133ea6.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int not null, b int, constraint t1_unq unique(a,b));
    create table t2(w int,x int,y int, constraint t2_fk foreign key(x,y) references t1(a,b));
    alter table t1 add constraint t1_pk primary key(a);

    insert into t1 values(100,200);
    insert into t2 values(300,100,200);
    update t1 set b = 200 where a = 100;