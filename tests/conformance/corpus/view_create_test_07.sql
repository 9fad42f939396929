-- source: FirebirdSQL/firebird-qa tests/functional/view/create/test_07.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE tb(id INT);
COMMIT;
CREATE VIEW test (id) AS SELECT id FROM tb WHERE id<10 WITH CHECK OPTION;
INSERT INTO test VALUES(2);
COMMIT;
SELECT * FROM test;