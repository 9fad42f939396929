-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_7fa8049685.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x char(3));
    insert into t1 values(1);
    create table t2(y char(3), z char(3));
    create view v_test as  select coalesce(z, '!!!') as txt from t1 left join t2 on ( x = y || coalesce(z, '!!!'));
    select * from v_test;
    commit;
    create index t2i on t2 computed by(y || coalesce(z, '!!!'));
    select * from v_test;