-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_inner_join_10.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_50 (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_100 (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_250 (
      ID INTEGER NOT NULL
    );

    SET TERM ^ ;
    CREATE PROCEDURE PR_FillTable_50
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 50) DO
      BEGIN
        INSERT INTO Table_50 (ID) VALUES (:FillID);
        FillID = FillID + 1;
      END
    END
    ^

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
    ^

    CREATE PROCEDURE PR_FillTable_250
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 250) DO
      BEGIN
        INSERT INTO Table_250 (ID) VALUES (:FillID);
        FillID = FillID + 1;
      END
    END
    ^
    SET TERM ; ^
    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_50;
    EXECUTE PROCEDURE PR_FillTable_100;
    EXECUTE PROCEDURE PR_FillTable_250;
    COMMIT;

    CREATE UNIQUE ASC INDEX PK_Table_50 ON Table_50 (ID);
    CREATE UNIQUE ASC INDEX PK_Table_100 ON Table_100 (ID);
    CREATE ASC INDEX I_Table_250 ON Table_250 (ID);
    COMMIT;
COMMIT;