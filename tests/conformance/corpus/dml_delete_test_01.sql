-- source: FirebirdSQL/firebird-qa tests/functional/dml/delete/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE tb(id INT);
INSERT INTO tb VALUES(10);
COMMIT;
COMMIT;
DELETE FROM tb;
SELECT * FROM tb;