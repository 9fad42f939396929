-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_1b8d726456.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create table t0(c0 varchar(1));
    insert into t0(c0) values ('윆');
    insert into t0(c0) values (1);
    select max(case 1 when 1 then t0.c0 end) from t0; -- 윆
    select max(t0.c0) from t0; -- 1
