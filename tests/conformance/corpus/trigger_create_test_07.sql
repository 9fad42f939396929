-- source: FirebirdSQL/firebird-qa tests/functional/trigger/create/test_07.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE tb(id INT);
    commit;
COMMIT;
    SET TERM ^;
    CREATE TRIGGER test FOR tb INACTIVE AFTER DELETE AS
    BEGIN
    END^
    SET TERM ;^