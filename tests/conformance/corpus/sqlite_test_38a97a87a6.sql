-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_38a97a87a6.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table test(a integer primary key, b double precision);

    insert into test(a,b) values(9, 9007199254740993);
    insert into test(a,b) values(8, 9007199254740993.0);
    insert into test(a,b) values(7, 18014398509481984);
    insert into test(a,b) values(6, 18014398509481984.0);
    insert into test(a,b) values(5, 36028797018963968);
    insert into test(a,b) values(4, 36028797018963968.0);

    insert into test(a,b) values(3, 356282677878746339);
    insert into test(a,b) values(2, 356282677878746339.0);
    insert into test(a,b) values(1, 356282677878746340);
    commit;

    create index test_b on test(b);
    delete from test where a in (2,4,6,8);
    select * from test order by a desc;