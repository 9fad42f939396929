-- source: FirebirdSQL/firebird-qa tests/functional/trigger/create/test_17.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE tb(id INT);
    commit;
COMMIT;
    SET TERM ^;
    /* Tested command: */
    CREATE TRIGGER test BEFORE INSERT
    ON tb AS
    BEGIN
        new.id=1;
    END^
    SET TERM ;^