-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_upper_bound_asc_01_segments_04.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    CREATE TABLE test (
      ID VARCHAR(15)
    );

    INSERT INTO test (ID) VALUES (NULL);
    INSERT INTO test (ID) VALUES ('A');
    INSERT INTO test (ID) VALUES ('AA');
    INSERT INTO test (ID) VALUES ('AAA');
    INSERT INTO test (ID) VALUES ('AAAA');
    INSERT INTO test (ID) VALUES ('AAAAB');
    INSERT INTO test (ID) VALUES ('AAAB');
    INSERT INTO test (ID) VALUES ('AAB');
    INSERT INTO test (ID) VALUES ('AB');
    INSERT INTO test (ID) VALUES ('B');
    INSERT INTO test (ID) VALUES ('BA');
    INSERT INTO test (ID) VALUES ('BAA');
    INSERT INTO test (ID) VALUES ('BAAA');
    INSERT INTO test (ID) VALUES ('BAAAA');
    INSERT INTO test (ID) VALUES ('BAAAB');
    COMMIT;

    CREATE ASC INDEX test_idx ON test (ID);
COMMIT;
    select id from test t where t.id < 'AAAB';