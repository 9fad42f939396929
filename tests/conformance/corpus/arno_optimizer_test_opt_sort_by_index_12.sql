-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_sort_by_index_12.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_53 (
      ID1 INTEGER,
      ID2 INTEGER
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_FillTable_53
    AS
    DECLARE VARIABLE FillID INTEGER;
    DECLARE VARIABLE FillID1 INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 50) DO
      BEGIN
        FillID1 = (FillID / 10) * 10;
        INSERT INTO Table_53
          (ID1, ID2)
        VALUES
          (:FillID1, :FillID - :FillID1);
        FillID = FillID + 1;
      END
      INSERT INTO Table_53 (ID1, ID2) VALUES (0, NULL);
      INSERT INTO Table_53 (ID1, ID2) VALUES (NULL, 0);
      INSERT INTO Table_53 (ID1, ID2) VALUES (NULL, NULL);
    END
    ^^
    SET TERM ; ^^

    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_53;

    COMMIT;

    CREATE ASC INDEX I_Table_53_ID1_ASC ON Table_53 (ID1);
    CREATE DESC INDEX I_Table_53_ID1_DESC ON Table_53 (ID1);
    CREATE ASC INDEX I_Table_53_ID2_ASC ON Table_53 (ID2);
    CREATE DESC INDEX I_Table_53_ID2_DESC ON Table_53 (ID2);
    CREATE ASC INDEX I_Table_53_ID1_ID2_ASC ON Table_53 (ID1, ID2);
    CREATE DESC INDEX I_Table_53_ID1_ID2_DESC ON Table_53 (ID1, ID2);
    CREATE ASC INDEX I_Table_53_ID2_ID1_ASC ON Table_53 (ID2, ID1);
    CREATE DESC INDEX I_Table_53_ID2_ID1_DESC ON Table_53 (ID2, ID1);

    COMMIT;
COMMIT;