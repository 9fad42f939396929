-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_sort_by_index_11.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create or alter procedure sp_fill_data as begin end;
    recreate table test (
        id1 int,
        id2 int
    );

    set term ^;
    create or alter procedure sp_fill_data
    as
        declare x int;
        declare y int;
    begin
        x = 1;
        while (x <= 50) do
        begin
            y = (x / 10) * 10;
            insert into test(id1, id2) values(:y, :x - :y);
            x = x + 1;
        end
        insert into test (id1, id2) values (0, null);
        insert into test (id1, id2) values (null, 0);
        insert into test (id1, id2) values (null, null);
    end
    ^
    set term ;^
    commit;

    execute procedure sp_fill_data;
    commit;

    create asc  index test_id1_asc on test (id1);
    create desc index test_id1_des on test (id1);

    create asc  index test_id2_asc on test (id2);
    create desc index test_id2_des on test (id2);

    create asc  index test_id1_id2_asc on test (id1, id2);
    create desc index test_id1_id2_des on test (id1, id2);

    create asc  index test_id2_id1_asc on test (id2, id1);
    create desc index test_id2_id1_des on test (id2, id1);
    commit;
COMMIT;