-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_dsql_domain_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create view v_test as
    select
        ff.rdb$field_name as dm_name
        ,ff.rdb$field_type as dm_type
        ,ff.rdb$field_sub_type as dm_subtype
        ,ff.rdb$field_length as dm_flen
        ,ff.rdb$field_scale as dm_fscale
        ,ff.rdb$field_precision as dm_fprec
        ,ff.rdb$character_set_id as dm_fcset
        ,ff.rdb$collation_id as dm_fcoll
        ,ff.rdb$character_length dm_fchrlen
        ,ff.rdb$null_flag as dm_fnull
        ,ff.rdb$validation_source as dm_fvalid_blob_id
        ,ff.rdb$default_source as dm_fdefault_blob_id
    from rdb$fields ff
    where
        ff.rdb$system_flag is distinct from 1
        and ff.rdb$field_name starting with upper( 'dom0' )
    ;
    commit;
    create domain dom02a1 as smallint default 0;
    create domain dom02b1 as integer default 0;
    create domain dom02d1 as char(30) default 0;
    create domain dom02e1 as varchar(4) default 0;
    create domain dom02f1 as decimal(10,1) default 0;
    create domain dom02g1 as float default 0;
    create domain dom02h1 as double precision default 0;
    create domain dom02d2 as char(30) default 'def';
    create domain dom02e2 as varchar(4) default 'def';
    create domain dom02c3_1 as date default '27-JAN-1992';
    create domain dom02c3_2 as date default 'today';
    create domain dom02c3_3 as date default '01/27/92';
    create domain dom02d3 as char(30) default '28-OCT-1990';
    create domain dom02e3 as varchar(8) default '09/01/82';
    create domain dom02j as smallint default null;
    create domain dom02k as integer default null;
    create domain dom02l as date default null;
    create domain dom02m as char(2) default null;
    create domain dom02n as varchar(15) default null;
    create domain dom02o as decimal(4,1) default null;
    create domain dom02p as float default null;
    create domain dom02q as double precision default null;
    create domain dom02r as blob default null;
    create domain dom02v as char(15) default user;
    create domain dom02w as varchar(60) default user;
    commit;
    select * from v_test order by dm_name;
--('[ 	]+', ' '),
