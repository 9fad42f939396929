-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_b148fa6105.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(3) character set utf8 collate name_coll;

    create table t0(c0 dm_test);
    insert into t0(c0) values ('a');
    select * from t0 where t0.c0 = upper('a');
    select * from t0 where cast(t0.c0 as varchar(1)) = upper('a');