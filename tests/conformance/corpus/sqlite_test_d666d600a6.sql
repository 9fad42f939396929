-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d666d600a6.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create collation nocase for utf8 from unicode case insensitive;
    create table t1(x char(1));
    insert into t1 values('b');
    insert into t1 values(upper('b'));
    select * from t1 where x collate nocase between 'a' and upper('c');
    select * from t1 where x collate nocase >= 'a' and x collate nocase <= upper('c');