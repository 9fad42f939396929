-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_avoid_index_usage.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table t(x varchar(10), y varchar(10));
    create index t_x_asc on t(x);
    create descending index t_y_desc on t(y);
    commit;
COMMIT;
    select * from t where x = 0;
    select * from t where y = 0;
    select * from t where x > 0;
    select * from t where y < 0;
    select * from t where x between 0 and 1;
    select * from t where y between 0 and 1;