-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_fb8c538a8f.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation nocase_coll for utf8 from unicode case insensitive;
    create domain dm_nocase varchar(3) character set utf8 collate nocase_coll;

    CREATE TABLE t1(b dm_nocase);
    insert into t1 values('abc');
    insert into t1 values('ABC');
    insert into t1 values('aBC');

    -- correctly returns: "ABC aBC abc"
    select * from t1 order by cast(b as char(16) character set octets);

    -- incorrectly returned: "abc ABC aBC"
    select * from t1 where b = 'abc' order by cast(b as char(16) character set octets);