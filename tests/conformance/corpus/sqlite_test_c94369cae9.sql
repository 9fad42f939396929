-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_c94369cae9.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(5) character set utf8 collate name_coll;
    create table t1(x dm_test unique);
    insert into t1 values('/abc');
    insert into t1 values('\def');
    insert into t1 values('\___');
    insert into t1 values('|%%%');
    insert into t1 values('|%%A');
    select x as v1 from t1 where x like '/%';
    select x as v2 from t1 where x like '\`_`_`_' escape '`';
    select x as v3 from t1 where x like '|`%`%`%' escape '`';