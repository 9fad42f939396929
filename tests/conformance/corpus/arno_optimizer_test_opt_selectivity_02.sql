-- source: FirebirdSQL/firebird-qa tests/functional/arno/optimizer/test_opt_selectivity_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE SelectivityTest (
  F1 INTEGER NOT NULL,
  F2 INTEGER,
  F5 INTEGER,
  F50 INTEGER
);

SET TERM ^^ ;
CREATE PROCEDURE PR_SelectivityTest
AS
DECLARE VARIABLE FillID INTEGER;
BEGIN
  FillID = 1;
  WHILE (FillID <= 1000) DO
  BEGIN
    INSERT INTO SelectivityTest
      (F1, F2, F5, F50)
    VALUES
      (:FillID,
       (:FILLID / 2) * 2,
       (:FILLID / 5) * 5,
       (:FILLID / 50) * 50);
    FillID = FillID + 1;
  END
END
^^
SET TERM ; ^^

COMMIT;

/* Fill table with data */
EXECUTE PROCEDURE PR_SelectivityTest;

COMMIT;


/* Create indexes */
CREATE UNIQUE ASC INDEX I_F01_ASC ON SelectivityTest (F1);
CREATE UNIQUE DESC INDEX I_F01_DESC ON SelectivityTest (F1);
CREATE ASC INDEX I_F02_ASC ON SelectivityTest (F2);
CREATE DESC INDEX I_F02_DESC ON SelectivityTest (F2);
CREATE ASC INDEX I_F05_ASC ON SelectivityTest (F5);
CREATE DESC INDEX I_F05_DESC ON SelectivityTest (F5);
CREATE ASC INDEX I_F50_ASC ON SelectivityTest (F50);
CREATE DESC INDEX I_F50_DESC ON SelectivityTest (F50);

COMMIT;
COMMIT;
SELECT
  CAST(RDB$INDEX_NAME AS CHAR(31)) AS INDEX_NAME,
  CAST(RDB$STATISTICS AS NUMERIC(18,5)) AS SELECTIVITY
FROM
  RDB$INDICES
WHERE
  RDB$RELATION_NAME = 'SELECTIVITYTEST'
ORDER BY
RDB$INDEX_NAME;