-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_multi_index_selection_04.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE SelectionTest (
      F1 INTEGER NOT NULL,
      F2 INTEGER,
      F3 INTEGER
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_SelectionTest
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 1000) DO
      BEGIN
        INSERT INTO SelectionTest
          (F1, F2, F3)
        VALUES
          (:FillID, (:FILLID / 2) * 2, :FILLID);
        FillID = FillID + 1;
      END
    END
    ^^
    SET TERM ; ^^

    COMMIT;

    /* Fill table with data */
    EXECUTE PROCEDURE PR_SelectionTest;

    COMMIT;

    /* Create indexes */
    CREATE UNIQUE ASC INDEX I_F1_UNIQUE_ASC ON SelectionTest (F1);
    CREATE ASC INDEX I_F1_ASC ON SelectionTest (F1);
    CREATE ASC INDEX I_F2_ASC ON SelectionTest (F2);
    CREATE ASC INDEX I_F3_ASC ON SelectionTest (F3);
    CREATE ASC INDEX I_F1_F2_ASC ON SelectionTest (F1, F2);
    CREATE ASC INDEX I_F1_F3_ASC ON SelectionTest (F1, F3);
    CREATE ASC INDEX I_F2_F1_ASC ON SelectionTest (F2, F1);
    CREATE ASC INDEX I_F3_F1_ASC ON SelectionTest (F3, F1);
    CREATE ASC INDEX I_F2_F3_ASC ON SelectionTest (F2, F3);

    COMMIT;
COMMIT;