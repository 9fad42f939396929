-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ebdbadade5.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table currency (
        cur char(3),
        primary key (cur)
    );

    create table exchange (
        cur1 char(3),
        cur2 char(3),
        rate real,
        primary key (cur1, cur2)
    );

    insert into currency (cur) values ('eur');
    insert into currency (cur) values ('gbp');
    insert into currency (cur) values ('usd');

    insert into exchange (cur1, cur2, rate) values ('eur', 'gbp', 0.85);
    insert into exchange (cur1, cur2, rate) values ('gbp', 'eur', 1/0.85);
    select c1.cur cur1, c2.cur cur2, coalesce(self.rate, x.rate) rate
    from currency c1
    cross join currency c2
    left join exchange x
        on x.cur1=c1.cur and x.cur2=c2.cur
    left join (select 1 rate from rdb$database) self
        on c1.cur=c2.cur;