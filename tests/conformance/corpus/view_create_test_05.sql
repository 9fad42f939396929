-- source: FirebirdSQL/firebird-qa tests/functional/view/create/test_05.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE tb(id INT);
INSERT INTO tb VALUES(3);
INSERT INTO tb VALUES(10);
COMMIT;
COMMIT;
CREATE VIEW test (id,num) AS SELECT id,5 FROM tb;
SELECT * FROM test;