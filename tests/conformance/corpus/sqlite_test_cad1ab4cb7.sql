-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_cad1ab4cb7.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    select *
    from (
       select 1 a from rdb$database
    ) s
    left join (
        select 1 b, x.* from (
            select x.* from (
                select 1 c from rdb$database
            ) x
        ) x
    ) x
    on s.a = x.b
    ;
    -----------------
    create table t1(c char primary key, a char(10000), b char (10000));
    select x.x, max(y.y) y_max, max(y.a) a_max, max(y.b) b_max
    from
    (
        select '222' x from rdb$database
    ) x left join (
        select c || '222' y, a, b from t1
    ) y on x.x = y.y
    group by 1;