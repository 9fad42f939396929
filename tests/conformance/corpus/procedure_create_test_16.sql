-- source: FirebirdSQL/firebird-qa tests/functional/procedure/create/test_16.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    set term ^;
    create or alter procedure with_suspend (nom1 varchar(20) character set iso8859_1 collate fr_fr)
    returns (nom3 varchar(20) character set iso8859_1 collate iso8859_1) as
        declare variable nom2 varchar(20) character set iso8859_1 collate fr_ca;
    begin
        nom2=nom1;
        nom3=nom2;
        suspend;
    end ^

    create or alter procedure no_suspend returns(p1 smallint) as
    begin
        p1=1;
    end ^
    set term ;^
    commit;
COMMIT;
    select p.rdb$procedure_name, p.rdb$procedure_type
    from rdb$procedures p
    where upper(p.rdb$procedure_name) in ( upper('with_suspend'), upper('no_suspend') )
    order by 1;