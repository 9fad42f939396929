-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_0899cf62f5.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table v0 ( v1 integer primary key ) ;
    insert into v0 values ( 10 ) ; 
    commit;
    select distinct v1, lead (v1) over() from v0 group by v1 order by 1, 2, 1 ;