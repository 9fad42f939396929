-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_54844eea3f.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t4(a char, b int, c char(5));
    insert into t4 values('a', 1, 'one');
    insert into t4 values('a', 2, 'two');
    insert into t4 values('b', 1, 'three');
    insert into t4 values('b', 2, 'four');
    select 
        (
            select t.c from (
                select x.*
                from t4 x
                where x.a = out.a
                order by x.b offset 1 row fetch next 10 rows only
            ) t where t.b = out.b
        )
    from t4 as out;