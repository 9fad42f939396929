-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_16c9801ceb.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(x int primary key using index t1_pk_x, y char(5));
    insert into t1(x,y) values(1,'zebra');
    commit;
    create index t1_addi_x on t1(x);
    -- uncomment if mismatch will be detected (index must present in the plan): set plan on;
    delete from t1 where x is null or x < 2;
    commit;
    -----------------------------------------
    create table t2(x int primary key using index t2_pk_x, y char(5));
    insert into t2(x,y) values(1,'zebra');
    commit;
    create index t2x_addi_x on t2 computed by( abs(x) );
    -- uncomment if mismatch will be detected (index must present in the plan): set plan on;
    delete from t2 where abs(x)=99 or abs(x)<2;