-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ce8717f088.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(3) character set utf8 collate name_coll;

    create table t0(c0 dm_test unique);
    insert into t0(c0) values ('.1%');
    select * from t0 where t0.c0 like '.1%';