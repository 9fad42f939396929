-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_360c6073e1.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8


    create collation nocase for utf8 from unicode case insensitive;
    create table t1(x char(3));
    insert into t1 values('abc');
    insert into t1 values('ABC');
    insert into t1 values('BCD');

    select max(x) as v1 from t1;
    select max(x collate nocase) as v2 from t1;
    select max(x) v3a, max(x collate nocase) as v3b from t1;
    select max(x collate nocase) v4a, max(x) as v4b from t1;