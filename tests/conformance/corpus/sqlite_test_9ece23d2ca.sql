-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_9ece23d2ca.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(3) character set utf8 collate name_coll;
    create table t1(a blob, b integer, c dm_test);
    insert into t1 values(1, 2, 'abc');
    insert into t1 values(3, 4, upper('abc'));
    select c, c = 'Abc' as chk1, 0 as z from t1 order by b;
    select c, c = 'Abc' as chk2, rank() over (order by b) from t1;