-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_05f43be8fd.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation coll_ci for utf8 from unicode case insensitive;
    create domain dm_char_ci as varchar(10) character set utf8 collate coll_ci;
    create domain dm_blob_ci as blob character set utf8 collate coll_ci;
    create table t1(x dm_char_ci unique, y dm_blob_ci);
    insert into t1(x, y) values(x'616263', x'616263');
    select 'q1' msg, x from t1 where x like 'A%';
    select 'q2' msg, x from t1 where y like 'A%';