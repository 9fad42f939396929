-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_desc_01_segments_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE TEST (
      ID INTEGER
    );

    SET TERM ^ ;
    CREATE PROCEDURE PR_FillTable_66
    AS
    DECLARE VARIABLE FillID INTEGER;
    BEGIN
      FillID = 2147483647;
      WHILE (FillID > 0) DO
      BEGIN
        INSERT INTO TEST (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
      INSERT INTO TEST (ID) VALUES (NULL);
      INSERT INTO TEST (ID) VALUES (0);
      INSERT INTO TEST (ID) VALUES (NULL);
      FillID = -2147483648;
      WHILE (FillID < 0) DO
      BEGIN
        INSERT INTO TEST (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
    END
    ^
    SET TERM ; ^
    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_66;
    COMMIT;

    CREATE DESC INDEX test_idx ON TEST (ID);
COMMIT;
    select id from test t where t.id > 131071;