-- source: FirebirdSQL/firebird-qa tests/functional/role/create/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
CREATE ROLE test;