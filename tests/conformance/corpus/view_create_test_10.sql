-- source: FirebirdSQL/firebird-qa tests/functional/view/create/test_10.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE T1 (ID INTEGER, NAME VARCHAR(10));
COMMIT;
COMMIT;
CREATE VIEW V1 AS SELECT ID AS VID, NAME FROM T1;
COMMIT;