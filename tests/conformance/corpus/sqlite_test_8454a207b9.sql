-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_8454a207b9.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(a int);
    alter table t1
        add b varchar(50) default '-3e-308'
       ,add c computed by(cast(b as double precision))
    ;
    insert into t1 default values;
    insert into t1(a) values(1);
    select * from t1 order by a;