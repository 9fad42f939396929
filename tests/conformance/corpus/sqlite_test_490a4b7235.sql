-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_490a4b7235.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table abc(a int, b int, c int);
    create table def(d int, e int, f int);
    insert into abc values(1,2,3);
    insert into def values(3,4,5);
    select * from abc
    where false
    union
    select * from def;