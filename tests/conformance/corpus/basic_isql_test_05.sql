-- source: FirebirdSQL/firebird-qa tests/functional/basic/isql/test_05.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table dua(i int);
    insert into dua(i) values(1);
    commit;
COMMIT;