-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_9cdc5c4662.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation name_coll for utf8 from unicode case insensitive;
    create domain dm_test varchar(3) character set utf8 collate name_coll;

    create table t1(x varchar(10));
    insert into t1 values('alfki');
    insert into t1 values('anatr');

    create table t2(y varchar(10), z timestamp);
    create index t2y on t2 (y);

    insert into t2 values('anatr', '1997-08-08 00:00:00');
    insert into t2 values('alfki', '1997-08-25 00:00:00');
    select (
      select y from t2 where x = y order by y, z
    )
    from t1;