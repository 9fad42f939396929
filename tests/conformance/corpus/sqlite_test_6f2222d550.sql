-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_6f2222d550.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table x1(a int);
    create table x2(b int not null);    -- remove the not null and things work
    create table x3(c char(1), d int);

    insert into x1 values(1);
    insert into x3 values('a', null);
    insert into x3 values('b', null);
    insert into x3 values('c', null);
    select * from x1 left join x2 on x1.a = x2.b left join x3 on x3.d = x2.b;