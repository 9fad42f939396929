-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_868145d012.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    -- set echo on;
    create table tmain (
        id integer primary key,
        a_uid varchar(36)
    );

    create table tdetl_1 (
        id integer primary key,
        uid varchar(36),
        t integer
    );

    create table tdetl_2 (
        id integer primary key,
        uid varchar(36),
        t integer
    );
    insert into tmain(id, a_uid) values(1, '1234');
    insert into tdetl_1(id, uid, t) values(2, '1234',  100);
    insert into tdetl_2(id, uid, t) values(3, '1234', 100);
    select distinct m.*, d1.*, d2.*
    from
        tmain m
        left join tdetl_1 d1 on d1.uid = '1234'
        left join tdetl_2 d2 on m.a_uid = d2.uid
    where
        d1.t = d2.t
    ;