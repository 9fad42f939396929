-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f00d096cae.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int unique);
    insert into t0 values(0);
    select * from t0 where -- (0, t0.c0) in(select dense_rank() over(), lag(0) over() from t0); 
    exists
    (
        select 1
        from t0
        join (
            select dense_rank() over() as t0_rnk, lag(0) over() as t0_lag from t0
        ) tx on t0.c0 = coalesce(tx.t0_lag,0)
    );