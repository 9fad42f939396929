-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_sort_by_index_08.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_66 (
      ID INTEGER
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_FillTable_66
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 2147483647;
      WHILE (FillID > 0) DO
      BEGIN
        INSERT INTO Table_66 (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
      INSERT INTO Table_66 (ID) VALUES (NULL);
      INSERT INTO Table_66 (ID) VALUES (0);
      INSERT INTO Table_66 (ID) VALUES (NULL);
      FillID = -2147483648;
      WHILE (FillID < 0) DO
      BEGIN
        INSERT INTO Table_66 (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
    END
    ^^
    SET TERM ; ^^
    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_66;
    COMMIT;

    CREATE DESC INDEX I_Table_66_DESC ON Table_66 (ID);
    COMMIT;
COMMIT;