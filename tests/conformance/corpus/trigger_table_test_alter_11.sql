-- source: FirebirdSQL/firebird-qa tests/functional/trigger/table/test_alter_11.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test(  id INTEGER NOT NULL CONSTRAINT unq UNIQUE,
                        text VARCHAR(32));
    SET TERM ^;
    CREATE TRIGGER tg FOR test BEFORE INSERT POSITION 1
    AS
    BEGIN
    new.text=new.text||'tg1 ';
    END ^
    SET TERM ;^
    commit;
COMMIT;
    SET TERM ^;
    ALTER TRIGGER tg AS
    BEGIN
    new.text='altered trigger';
    END ^

    SET TERM ;^
    INSERT INTO test VALUES(0,null);
    SELECT text FROM test;