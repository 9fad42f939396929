-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_a7debbe0ad.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create collation coll_ci for utf8 from unicode case insensitive;
    create domain dm_ci as varchar(1) character set utf8 collate coll_ci;

    create table t0(c0 varchar(1));
    create view v2(c0, c1) as select cast('b' as dm_ci), 'a' from t0 order by t0.c0;
    insert into t0(c0) values('');
    select sum(i) from (select case when v2.c1 between v2.c0 and v2.c1 then 1 else 0 end as i from v2); -- expected: 0, actual: 1
