-- source: FirebirdSQL/firebird-qa tests/functional/tabloid/test_dsqlrequests.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    set term ^;
    recreate table test (id int primary key)^
    commit^
    execute block as
    begin
      execute statement 'drop table test';
      in autonomous transaction do
        execute statement ( 'insert into test values ( ? ) ') (1);
    end^
    commit^