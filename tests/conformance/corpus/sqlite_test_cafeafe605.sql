-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_cafeafe605.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (f01 int);
    insert into test(f01) values (0);
    insert into test(f01) values (1);
    insert into test(f01) values (2);
    update test set f01 = 0 where f01 = (select rnk from (select row_number()over(order by f01) as rnk from test) where rnk = 1);
    select * from test order by f01;