-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_eb703ba7b5.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(50) character set utf8 collate name_coll;

    create table t1(a integer primary key, b dm_test);
    insert into t1 values(1,'coffee');
    insert into t1 values(2,'COFFEE');
    insert into t1 values(3,'stress');
    insert into t1 values(4,'STRESS');
    select '1:' as msg, a from t1 where substring(b from 4)='ess' collate name_coll;
    commit;

    create index t1b on t1 computed by( substring(b from 4) );
    select '2:' as msg, a from t1 where substring(b from 4) = 'ess' collate name_coll;