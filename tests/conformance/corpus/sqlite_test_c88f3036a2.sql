-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c88f3036a2.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id integer primary key, f01 int, f02 int);
    insert into t1 select i, 123, 456 from (select row_number()over() as i from rdb$types, rdb$types rows 50000);
    commit;
    alter table t1 drop f01;

    select count(*), f02 from t1 group by f02;