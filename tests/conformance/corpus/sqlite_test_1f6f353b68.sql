-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1f6f353b68.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test(b int, c int);
    insert into test(b,c)
    select mod(r,11), mod(r,19)
    from (select row_number()over() r from rdb$types rows 20);
    select
         sum(coalesce((select max(c) from test), b)) over(order by c) as f01
        ,sum(b)over(order by c) as f02
    from test
    order by sum(coalesce((select max(b) from test), c))over(order by b)
    ;