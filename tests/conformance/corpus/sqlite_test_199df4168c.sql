-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_199df4168c.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    create table t_chr1(c varchar(1));
    create table t_chr2(c varchar(1));
    create table t_blob(b blob sub_type text);

    insert into t_blob select ascii_char( 31+row_number()over() ) from rdb$types rows 126-31;
    insert into t_chr1 select * from t_blob;
    insert into t_chr2 select * from t_blob;
    commit;

    create unique index chr1_idx on t_chr1(c);
    create unique index chr2_idx on t_chr2(c);
    commit;
    select count(*) as cnt_1 from t_chr1 where c in (select c from t_chr2);
    select count(*) as cnt_2 from t_blob where cast(b as varchar(1)) in (select c from t_chr2);
    quit;