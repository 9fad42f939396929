-- source: FirebirdSQL/firebird-qa tests/functional/intfunc/list/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    recreate table test(
      rel_name char(31) character set unicode_fss
      ,idx_name char(31) character set unicode_fss
    );
    commit;

    insert into test values ('RDB$RELATIONS', 'RDB$INDEX_0');
    insert into test values ('RDB$RELATIONS', 'RDB$INDEX_1');
    insert into test values ('RDB$FIELDS', 'RDB$INDEX_2');
    insert into test values ('RDB$RELATION_FIELDS', 'RDB$INDEX_3');
    insert into test values ('RDB$RELATION_FIELDS', 'RDB$INDEX_4');
    insert into test values ('RDB$INDICES', 'RDB$INDEX_5');
    insert into test values ('RDB$INDEX_SEGMENTS', 'RDB$INDEX_6');
    insert into test values ('RDB$SECURITY_CLASSES', 'RDB$INDEX_7');
    insert into test values ('RDB$TRIGGERS', 'RDB$INDEX_8');
    insert into test values ('RDB$FUNCTIONS', 'RDB$INDEX_9');
    insert into test values ('RDB$FUNCTION_ARGUMENTS', 'RDB$INDEX_10');
    insert into test values ('RDB$GENERATORS', 'RDB$INDEX_11');
    insert into test values ('RDB$RELATION_CONSTRAINTS', 'RDB$INDEX_12');
    insert into test values ('RDB$REF_CONSTRAINTS', 'RDB$INDEX_13');
    insert into test values ('RDB$CHECK_CONSTRAINTS', 'RDB$INDEX_14');
    insert into test values ('RDB$RELATION_FIELDS', 'RDB$INDEX_15');
    insert into test values ('RDB$FORMATS', 'RDB$INDEX_16');
    insert into test values ('RDB$FILTERS', 'RDB$INDEX_17');
    insert into test values ('RDB$PROCEDURE_PARAMETERS', 'RDB$INDEX_18');
    insert into test values ('RDB$CHARACTER_SETS', 'RDB$INDEX_19');
    insert into test values ('RDB$COLLATIONS', 'RDB$INDEX_20');
    insert into test values ('RDB$PROCEDURES', 'RDB$INDEX_21');
    insert into test values ('RDB$PROCEDURES', 'RDB$INDEX_22');
    insert into test values ('RDB$EXCEPTIONS', 'RDB$INDEX_23');
    insert into test values ('RDB$EXCEPTIONS', 'RDB$INDEX_24');
    insert into test values ('RDB$CHARACTER_SETS', 'RDB$INDEX_25');
    insert into test values ('RDB$COLLATIONS', 'RDB$INDEX_26');
    insert into test values ('RDB$DEPENDENCIES', 'RDB$INDEX_27');
    insert into test values ('RDB$DEPENDENCIES', 'RDB$INDEX_28');
    insert into test values ('RDB$USER_PRIVILEGES', 'RDB$INDEX_29');
    insert into test values ('RDB$USER_PRIVILEGES', 'RDB$INDEX_30');
    insert into test values ('RDB$INDICES', 'RDB$INDEX_31');
    insert into test values ('RDB$TRANSACTIONS', 'RDB$INDEX_32');
    insert into test values ('RDB$VIEW_RELATIONS', 'RDB$INDEX_33');
    insert into test values ('RDB$VIEW_RELATIONS', 'RDB$INDEX_34');
    insert into test values ('RDB$TRIGGER_MESSAGES', 'RDB$INDEX_35');
    insert into test values ('RDB$FIELD_DIMENSIONS', 'RDB$INDEX_36');
    insert into test values ('RDB$TYPES', 'RDB$INDEX_37');
    insert into test values ('RDB$TRIGGERS', 'RDB$INDEX_38');
    insert into test values ('RDB$ROLES', 'RDB$INDEX_39');
    insert into test values ('RDB$CHECK_CONSTRAINTS', 'RDB$INDEX_40');
    insert into test values ('RDB$INDICES', 'RDB$INDEX_41');
    insert into test values ('RDB$RELATION_CONSTRAINTS', 'RDB$INDEX_42');
    insert into test values ('RDB$RELATION_CONSTRAINTS', 'RDB$INDEX_43');
    insert into test values ('RDB$BACKUP_HISTORY', 'RDB$INDEX_44');
    insert into test values ('RDB$FILTERS', 'RDB$INDEX_45');
    insert into test values ('RDB$GENERATORS', 'RDB$INDEX_46');
    insert into test values ('RDB$PACKAGES', 'RDB$INDEX_47');
    insert into test values ('RDB$PROCEDURE_PARAMETERS', 'RDB$INDEX_48');
    insert into test values ('RDB$FUNCTION_ARGUMENTS', 'RDB$INDEX_49');
    insert into test values ('RDB$PROCEDURE_PARAMETERS', 'RDB$INDEX_50');
    insert into test values ('RDB$FUNCTION_ARGUMENTS', 'RDB$INDEX_51');
    insert into test values ('RDB$AUTH_MAPPING', 'RDB$INDEX_52');
    commit;

    create index test_rel_name_idx on test(rel_name);
    commit;
COMMIT;
    select x.rel_name, list(trim(x.idx_name), ':') "list_blob_id"
    from test x
    where x.rel_name starting with upper('rdb$')
    group by 1;