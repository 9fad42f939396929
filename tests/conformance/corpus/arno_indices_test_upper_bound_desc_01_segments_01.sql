-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_desc_01_segments_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test (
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
        INSERT INTO test (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
      INSERT INTO test (ID) VALUES (NULL);
      INSERT INTO test (ID) VALUES (0);
      INSERT INTO test (ID) VALUES (NULL);
      FillID = -2147483648;
      WHILE (FillID < 0) DO
      BEGIN
        INSERT INTO test (ID) VALUES (:FillID);
        FillID = FillID / 2;
      END
    END
    ^
    SET TERM ;^
    COMMIT;

    EXECUTE PROCEDURE PR_FillTable_66;
    COMMIT;

    CREATE DESC INDEX TEST_IDX ON test (ID);
COMMIT;
    select t.id from test t where t.id >= 131071;