-- source: FirebirdSQL/firebird-qa tests/functional/trigger/table/test_alter_06.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test(  id INTEGER NOT NULL CONSTRAINT unq UNIQUE,
                        text VARCHAR(32));
    SET TERM ^;
    CREATE TRIGGER tg FOR test BEFORE UPDATE
    AS
    BEGIN
    END ^
    SET TERM ;^
    commit;
COMMIT;
    ALTER TRIGGER tg AFTER DELETE;