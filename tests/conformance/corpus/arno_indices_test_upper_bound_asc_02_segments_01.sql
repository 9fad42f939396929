-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_asc_02_segments_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_2_10 (
      F1 INTEGER,
      F2 INTEGER
    );

    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 1);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 2);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 3);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 4);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 5);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 6);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 7);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 8);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 9);
    INSERT INTO Table_2_10 (F1, F2) VALUES (1, 10);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 1);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 2);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 3);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 4);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 5);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 6);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 7);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 8);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 9);
    INSERT INTO Table_2_10 (F1, F2) VALUES (2, 10);
    commit;

    CREATE ASC INDEX I_Table_2_10_ASC ON Table_2_10 (F1, F2);
COMMIT;
    select
      t.f1,
      t.f2
    from table_2_10 t
    where t.f1 = 2 and t.f2 <= 5;