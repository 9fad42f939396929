-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_34a579141b.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table y1(a int, b int);
    create table y2(x int, y int);
    insert into y1 values(1, 1);
    insert into y2 values(3, 3);
    select * from y1 left join y2 on ((x=1 and y=b) or (x=2 and y=b));

    commit;
    create index y2xy on y2(x, y);

    select * from y1 left join y2 on ((x=1 and y=b) or (x=2 and y=b));