-- source: FirebirdSQL/firebird-qa tests/functional/datatypes/test_decimal_declared_scale.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test ( id int, b numeric(18,5) );
    insert into test(id, b) values (1, 1.0000199);
    insert into test(id, b) values (2, (select round(min(b),5) from test) );
    commit;

    select id, b, iif(b = 1.00002, 'true', 'false') c from test order by id;
    commit;

    recreate table test(id int, a decimal(18,18), b decimal(3,3) );
    commit;

    insert into test(id, a, b) values( 1, '9.123456789012345678', '999999.999' );
    select * from test order by id;