-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_510cde2777.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id int, b varchar(1), c varchar(5));
    insert into t1 values(1, 'a', 'one');
    insert into t1 values(2, 'b', 'two');
    insert into t1 values(3, 'c', 'three');
    insert into t1 values(4, 'd', 'one');
    insert into t1 values(5, 'e', 'two');
    select id, b, lead(c,1) over(order by c) as x from t1 where id > 1 order by b rows 1;