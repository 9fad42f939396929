-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_4374860b29.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table v0(v3 int, v1 varchar(10) unique);
    create table v5(v6 int unique, v7 int unique);
    create view v8(v9) as select coalesce(v3, v1) from v0 where v1 in('med box');
    select * from v8 cross join v5 where 0 > v7 and v9 > 0 or v6 = 's%';