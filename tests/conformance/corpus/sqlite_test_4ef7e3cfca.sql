-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_4ef7e3cfca.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table w(a int);
    create table x(a int);
    create table y(a int);
    create table z(a int);

    insert into x(a) values(5);
    insert into y(a) values(10);

    set term ^;
    create trigger w_ai after insert on w as
    begin
      insert into z select (select x.a+y.a from y) from x;
    end
    ^
    set term ;^
    commit;
    insert into w values(0);
    select * from z;