-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_eqc_141347.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table t2 (
        id     int primary key,
        pid0  int,
        pid1  int
    );
    recreate table t1 (id int primary key);
    recreate table t0 (id int primary key);

    alter table t2
        add constraint fk_t0 foreign key (pid0) references t0
        ,add constraint fk_t1 foreign key (pid1) references t1
    ;
    commit;

    insert into t0 (id) values (1);

    insert into t1 (id) values (1);
    insert into t1 (id) values (2);
    insert into t1 (id) values (3);
    insert into t1 (id) values (4);

    insert into t2 (id, pid1, pid0) values (1, 1, 1);
    insert into t2 (id, pid1, pid0) values (2, 4, 1);
    commit;

    select a.id, b.pid1
    from t1 a
    left join t2 b on ( a.id = b.pid1 ) and ( b.pid0 = 1 )
    where (b.pid1 is null);