-- source: FirebirdSQL/firebird-qa tests/functional/trigger/table/test_alter_09.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test(  id INTEGER NOT NULL CONSTRAINT unq UNIQUE,
                        text VARCHAR(32));
    SET TERM ^;
    CREATE TRIGGER tg1 FOR test BEFORE INSERT POSITION 1
    AS
    BEGIN
        new.text=new.text||'tg1 ';
    END ^

    CREATE TRIGGER tg2 FOR test BEFORE INSERT POSITION 10
    AS
    BEGIN
        new.text=new.text||'tg2 ';
    END ^
    SET TERM ;^
    commit;
COMMIT;
    ALTER TRIGGER tg2 POSITION 0;
    INSERT INTO test VALUES(0,'');
    COMMIT;
    SELECT text FROM test;