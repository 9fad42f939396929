-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_a8a4847a2d.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int unique using index t0_unq);
    set term ^;
    create trigger tr0 after delete on t0 as
    begin
        insert into t0 values(0); 
    end
    ^
    set term ;^
    update or insert into t0(c0) values(0) matching(c0);
    update or insert into t0(c0) values(0) matching(c0);
    commit;
    alter index t0_unq active;
    select * from t0;