-- source: FirebirdSQL/firebird-qa tests/functional/trigger/table/test_alter_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test(  id INTEGER NOT NULL CONSTRAINT unq UNIQUE, 
                        text VARCHAR(32));
    commit;
    SET TERM ^;
    CREATE TRIGGER tg FOR test INACTIVE BEFORE INSERT
    AS
    BEGIN
    new.id=1;
    END ^
    SET TERM ;^
    commit;
COMMIT;
    ALTER TRIGGER tg ACTIVE;