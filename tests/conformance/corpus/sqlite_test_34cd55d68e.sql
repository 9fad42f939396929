-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_34cd55d68e.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(ii int);
    create table t2(tt char(10) primary key, ss char(10));

    set term ^;
    create trigger t1_ai after insert on t1 as
    begin
      insert into t2(tt) values(new.ii);
    end
    ^
    create trigger t2_ai after insert on t2 as
    begin
      update t2 set ss = 4;
    end
    ^
    set term ;^
    commit;
    insert into t1(ii) values('1');
    select * from t2;