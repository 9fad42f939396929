-- source: FirebirdSQL/firebird-qa tests/functional/dml/delete/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE tb(id INT);
INSERT INTO tb VALUES(10);
INSERT INTO tb VALUES(10);
INSERT INTO tb VALUES(20);
COMMIT;
COMMIT;
DELETE FROM tb WHERE id>10;
SELECT * FROM tb;