-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b65cb2c8d9.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x char);
    insert into t1 values('a');
    insert into t1 values('b');
    insert into t1 values('c');
    insert into t1 values('d');
    insert into t1 values('e');
    commit;
    select x, k as rdb_db_key
    from (select x, rdb$db_key k from t1)
    union all
    select * from (select x, rdb$db_key k from t1 order by x)
    offset 5 rows
    fetch first row only
    ;