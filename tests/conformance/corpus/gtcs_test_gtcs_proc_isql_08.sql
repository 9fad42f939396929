-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_gtcs_proc_isql_08.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    recreate table sp (
        sno  varchar(6),
        pno  varchar(6),
        qty  integer
    );
    commit;

    insert into sp (sno, pno, qty) values ('S1', 'P1', 300);
    insert into sp (sno, pno, qty) values ('S1', 'P3', 400);
    insert into sp (sno, pno, qty) values ('S2', 'P1', 300);
    insert into sp (sno, pno, qty) values ('S2', 'P2', 400);
    insert into sp (sno, pno, qty) values ('S4', 'P4', 300);
    insert into sp (sno, pno, qty) values ('S4', 'P5', 400);
    commit;


    set term ^;
    create procedure proc08 returns (a char(5), b char(5), c integer) as
    begin
        for
            select * from sp
            into :a, :b, :c
        do
            suspend;
    end
    ^
    set term ;^

    execute procedure proc08;

    select 'point-1' msg, p.a, p.b, p.c from proc08 p order by 2,3,4;

    select 'point-2' msg, max(p.c) from proc08 p;

    select 'point-3' msg, p.a from proc08 p order by 2;

    select 'point-4' msg, p.* from proc08 p order by p.c, p.a, p.b;

    select 'point-5' msg, p.a, avg(p.c) from proc08 p group by a having avg(p.c) > 300 order by p.a;
    select 'point-6' msg, p.a, avg(p.c) from proc08 p group by p.a order by p.a;

    select 'point-7' msg, p.a, p.c from proc08 p where p.c < (select avg(x.c) from proc08 x) order by p.a, p.c;