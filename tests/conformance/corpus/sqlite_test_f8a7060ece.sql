-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_f8a7060ece.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int unique, c1 int);
    insert into t0(c1) values (0);
    insert into t0(c0) values (0);
    create view v0(c0, c1) as 
    select t0.c1, t0.c0 
    from (select c0, c1, row_number()over(order by rdb$db_key) as rowid from t0) t0
    where cast(t0.rowid as int) = 1;
    select v0.c0, min(v0.c1)over() from v0;
    commit;