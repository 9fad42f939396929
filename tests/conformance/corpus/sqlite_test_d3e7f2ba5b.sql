-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_d3e7f2ba5b.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table t0(c0 int);
    insert into t0(c0) values (-1);
    select * from t0 where (
     (
     		(false is not false) -- 0
    	or -- 0 
    		not (false is false or (t0.c0 in (-1))) -- 0

     ) -- should be 0 (but is 1)
     is false
    );