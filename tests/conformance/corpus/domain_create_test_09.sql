-- source: FirebirdSQL/firebird-qa tests/functional/domain/create/test_09.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE DOMAIN test TIMESTAMP;