-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_multi_index_selection_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE SelectionTest (
      F1 INTEGER NOT NULL,
      F2 INTEGER NOT NULL,
      F3 INTEGER
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_SelectionTest
    AS
    DECLARE VARIABLE FillID INTEGER;
    DECLARE VARIABLE FillF1 INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 1000) DO
      BEGIN
        FillF1 = (:FillID / 100);
        INSERT INTO SelectionTest
          (F1, F2, F3)
        VALUES
          (:FillF1, :FILLID - (:FILLF1 * 100), :FILLID);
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
    CREATE UNIQUE ASC INDEX I_F1_F2_UNIQUE_ASC ON SelectionTest (F1, F2);
    CREATE UNIQUE DESC INDEX I_F1_F2_UNIQUE_DESC ON SelectionTest (F1, F2);
    CREATE ASC INDEX I_F1_F2_ASC ON SelectionTest (F1, F2);
    CREATE DESC INDEX I_F1_F2_DESC ON SelectionTest (F1, F2);
    CREATE ASC INDEX I_F2_F1_ASC ON SelectionTest (F2, F1);
    CREATE DESC INDEX I_F2_F1_DESC ON SelectionTest (F2, F1);
    CREATE ASC INDEX I_F1_F2_F3_ASC ON SelectionTest (F1, F2, F3);
    CREATE ASC INDEX I_F2_F1_F3_ASC ON SelectionTest (F2, F1, F3);
    CREATE ASC INDEX I_F3_F2_F1_ASC ON SelectionTest (F3, F2, F1);

    COMMIT;
COMMIT;