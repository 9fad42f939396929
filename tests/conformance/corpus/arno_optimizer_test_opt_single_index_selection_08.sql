-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_single_index_selection_08.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE SelectionTest (
      F1 INTEGER NOT NULL,
      F2 VARCHAR(18)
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
          (F1, F2)
        VALUES
          (:FillID, :FILLID);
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
    CREATE ASC INDEX I_F1_ASC ON SelectionTest (F1);
    CREATE DESC INDEX I_F1_DESC ON SelectionTest (F1);
    CREATE ASC INDEX I_F2_ASC ON SelectionTest (F2);
    CREATE DESC INDEX I_F2_DESC ON SelectionTest (F2);

    COMMIT;
COMMIT;