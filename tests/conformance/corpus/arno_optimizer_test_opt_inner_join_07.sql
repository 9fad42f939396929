-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_inner_join_07.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE Table_1 (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_1K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_2K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_3K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_4K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_5K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_6K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_8K (
      ID INTEGER NOT NULL
    );

    CREATE TABLE Table_10K (
      ID INTEGER NOT NULL
    );

    SET TERM ^ ;
    CREATE PROCEDURE PR_FillTable_10K
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 1;
      WHILE (FillID <= 10000) DO
      BEGIN
        INSERT INTO Table_10K (ID) VALUES (:FillID);
        FillID = FillID + 1;
      END
    END
    ^
    SET TERM ; ^
    COMMIT;

    CREATE VIEW View_A (
      ID1K,
      ID6K
    )
    AS
    SELECT
      t1K.ID,
      t6K.ID
    FROM
      Table_6K t6K
      JOIN Table_1K t1K ON (t1K.ID = t6K.ID);

    CREATE VIEW View_B (
      ID3K,
      ID10K
    )
    AS
    SELECT
      t3K.ID,
      t10K.ID
    FROM
      Table_3K t3K
      JOIN Table_10K t10K ON (t10K.ID = t3K.ID);
    COMMIT;

    INSERT INTO Table_1 (ID) VALUES (1);
    EXECUTE PROCEDURE PR_FillTable_10K;
    INSERT INTO Table_1K (ID) SELECT ID FROM Table_10K WHERE ID <= 1000;
    INSERT INTO Table_2K (ID) SELECT ID FROM Table_10K WHERE ID <= 2000;
    INSERT INTO Table_3K (ID) SELECT ID FROM Table_10K WHERE ID <= 3000;
    INSERT INTO Table_4K (ID) SELECT ID FROM Table_10K WHERE ID <= 4000;
    INSERT INTO Table_5K (ID) SELECT ID FROM Table_10K WHERE ID <= 5000;
    INSERT INTO Table_6K (ID) SELECT ID FROM Table_10K WHERE ID <= 6000;
    INSERT INTO Table_8K (ID) SELECT ID FROM Table_10K WHERE ID <= 8000;
    COMMIT;

    CREATE UNIQUE ASC INDEX PK_Table_1 ON Table_1 (ID);
    CREATE UNIQUE ASC INDEX PK_Table_1K ON Table_1K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_2K ON Table_2K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_3K ON Table_3K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_4K ON Table_4K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_5K ON Table_5K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_6K ON Table_6K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_8K ON Table_8K (ID);
    CREATE UNIQUE ASC INDEX PK_Table_10K ON Table_10K (ID);
    COMMIT;
COMMIT;