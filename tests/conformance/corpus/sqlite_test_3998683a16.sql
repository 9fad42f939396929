-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_3998683a16.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id int, y char(10));
    insert into t1 values( 1, '1.0') returning cast(y as double precision);
    insert into t1 values( 2, '.125') returning cast(y as double precision);
    insert into t1 values( 3, '123.') returning cast(y as double precision);
    insert into t1 values( 4, '123.e+2') returning cast(y as double precision);
    insert into t1 values( 5, '.125e+3') returning cast(y as double precision);
    insert into t1 values( 6, '123e4') returning cast(y as double precision);

    insert into t1 values( 7, '-1.0') returning cast(y as double precision);
    insert into t1 values( 8, '-.125') returning cast(y as double precision);
    insert into t1 values( 9, '-123.') returning cast(y as double precision);
    insert into t1 values(10, '-123.e+2') returning cast(y as double precision);
    insert into t1 values(11, '-.125e+3') returning cast(y as double precision);
    insert into t1 values(12, '-123e4') returning cast(y as double precision);