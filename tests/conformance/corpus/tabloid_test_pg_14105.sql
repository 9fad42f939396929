-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_pg_14105.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    recreate table a(id int);
    commit;

    insert into a values(1);
    commit;

    select *
    from (
        select a1.id as a1_id, tt.id as tt_id, tt2.id as tt2_id
        from 
            (
               a as a1
               full join ( select 1 as id from rdb$database ) as tt 
                    on ( a1.id = tt.id )
            )
            right join (select 1 as id from rdb$database) as tt2
            	  -- https://www.drupal.org/node/336712
                  --  When used with one argument, it will return NULL if that argument is NULL; 
                  -- therefore, in such cases, using it is perfectly useless.
                  on ( coalesce(tt.id,tt.id) = tt2.id )
    )
    ;