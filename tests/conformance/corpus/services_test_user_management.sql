-- source: FirebirdSQL/firebird-qa tests/functional/services/test_user_management.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
create sequence g;
COMMIT;