-- source: FirebirdSQL/firebird-qa tests/functional/dml/insert/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE TABLE employee( prenom VARCHAR(20) default 'anonymous' , sex CHAR(1) default 'M' );
COMMIT;
insert into employee DEFAULT VALUES;
commit;
SELECT * FROM EMPLOYEE;
insert into employee DEFAULT VALUES RETURNING prenom,sex;
SELECT * FROM EMPLOYEE;