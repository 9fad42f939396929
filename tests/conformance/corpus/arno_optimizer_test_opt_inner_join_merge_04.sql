-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_inner_join_merge_04.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_10 (
      ID INTEGER
    );

    CREATE TABLE Table_100 (
      ID INTEGER
    );

    SET TERM ^^ ;
    CREATE PROCEDURE PR_FillTable_10
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 15) DO
      BEGIN
        IF (FillID <= 10) THEN
        BEGIN
          INSERT INTO Table_10 (ID) VALUES (:FillID);
        END ELSE BEGIN
          INSERT INTO Table_10 (ID) VALUES (NULL);
        END
        FillID = FillID + 1;
      END
    END
    ^^

    CREATE PROCEDURE PR_FillTable_100
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 110) DO
      BEGIN
        IF (FillID <= 100) THEN
        BEGIN
          INSERT INTO Table_100 (ID) VALUES (:FillID);
        END ELSE BEGIN
          INSERT INTO Table_100 (ID) VALUES (NULL);
        END
        FillID = FillID + 1;
      END
    END
    ^^
    SET TERM ; ^^

    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_10;
    EXECUTE PROCEDURE PR_FillTable_100;

    COMMIT;
COMMIT;