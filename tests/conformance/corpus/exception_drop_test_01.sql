-- source: FirebirdSQL/firebird-qa tests/functional/exception/drop/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE EXCEPTION test 'message to show';
commit;
COMMIT;
DROP EXCEPTION test;