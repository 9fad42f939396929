-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_209d31e316.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t1(id integer primary key,b char);
    insert into t1(id,b) values(1,'a');
    insert into t1(id,b) values(2,'b');
    insert into t1(id,b) values(3,'c');
    commit;
    set term ^;
    create function fn_killer(a_id int) returns int as
    begin
        execute statement ('delete from t1 where id = ?') (a_id) with autonomous transaction;
        return row_count;
    end
    ^
    set term ;^
    commit;
    set transaction read committed;
    select id, fn_killer(id), b, (select count(*) from t1 x where x.id<>t1.id) as cnt_remain from t1 order by id desc;
    commit;
    select * from t1;