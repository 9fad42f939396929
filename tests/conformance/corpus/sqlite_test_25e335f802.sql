-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_25e335f802.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table aaa (a int);
    create table bbb (b int);
    create table ccc (c int);

    insert into aaa values (1);
    insert into aaa values (2);

    insert into bbb values (1);
    insert into bbb values (2);

    insert into ccc values (2);
    select *
    from aaa a
    left join ccc c inner join bbb b on c.c = b.b on a.a = b.b;