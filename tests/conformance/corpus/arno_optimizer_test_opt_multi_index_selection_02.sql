-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_multi_index_selection_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE SelectionTest (
      F1 INTEGER NOT NULL,
      F2 INTEGER NOT NULL,
      F3 INTEGER NOT NULL
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_SelectionTest
    AS
    DECLARE VARIABLE FillID INTEGER;
    DECLARE VARIABLE FillF1 INTEGER;
    DECLARE VARIABLE FillF2 INTEGER;
    DECLARE VARIABLE FillF3 INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 999) DO
      BEGIN
        FILLF1 = (FILLID / 10) * 10;
        FILLF2 = FILLID - FILLF1;
        FILLF3 = (FILLID / 150) * 150;
        INSERT INTO SelectionTest
          (F1, F2, F3)
        VALUES
          (:FILLF1, :FILLF2, :FILLF3);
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
    CREATE ASC INDEX I_F1_F2_ASC ON SelectionTest (F1, F2);
    CREATE ASC INDEX I_F3_F2_ASC ON SelectionTest (F3, F2);
    CREATE ASC INDEX I_F1_ASC ON SelectionTest (F1);
    CREATE ASC INDEX I_F3_ASC ON SelectionTest (F3);

    COMMIT;
COMMIT;