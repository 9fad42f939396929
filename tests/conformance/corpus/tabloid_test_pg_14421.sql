-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_pg_14421.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test(
        id int primary key,
        pid int references test(id) on delete cascade on update cascade
    );
    insert into test values (1, null);
    insert into test values (2, 1);
    insert into test values (3, 2);
    insert into test values (4, 2);
    insert into test values (5, 2);
    insert into test values (6, 2);
    insert into test values (7, 2);
    commit;

    delete from test
       where id = 2
       returning id as old_id
    ;
    rollback;


    update test set id=9 where id=2 
    returning old.id as old_id, new.id as new_id
    ;

    rollback;