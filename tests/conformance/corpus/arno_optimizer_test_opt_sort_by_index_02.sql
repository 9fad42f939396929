-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_sort_by_index_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_100 (
      ID INTEGER NOT NULL
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_FillTable_100
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 100) DO
      BEGIN
        INSERT INTO Table_100 (ID) VALUES (:FillID);
        FillID = FillID + 1;
      END
    END
    ^^
    SET TERM ; ^^
    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_100;
    COMMIT;

    CREATE DESC INDEX PK_Table_100_DESC ON Table_100 (ID);
    COMMIT;
COMMIT;