-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_e1e07ef202.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(3) character set utf8 collate name_coll;

    create table t0 (c3 varchar(3));
    insert into t0(c3) values ('-11');
    -- expected: no row; actual: row is fetched
    select * from t0 where (t0.c3 collate name_coll) between -1 and '5';