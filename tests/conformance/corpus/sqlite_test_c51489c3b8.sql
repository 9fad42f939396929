-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c51489c3b8.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test (label varchar(10), step integer);
    insert into test values('a', 1);
    insert into test values('a', 1);
    insert into test values('b', 1);
    with recursive cte(label, step) as (
        select distinct * from test 
      union all 
        select label, step + 1 from cte where step < 3
    )
    select * from cte;