-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_2df0107bd2.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table x1(x int, y int, z int);
    create table x2(a int);
    insert into x1 values(0,0,1);
    select avg(z) from x1 left join x2 on x is not null group by y;
    select avg(z) from (select * from x1) left join x2 on x is not null group by y;