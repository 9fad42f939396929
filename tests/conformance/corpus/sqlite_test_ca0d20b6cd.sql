-- source: FirebirdSQL/firebird-qa tests/functional/sqlite/test_ca0d20b6cd.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: UTF8

    create collation nocase for utf8 from unicode case insensitive;
    select 'abc' collate nocase = ('ABC' || '') collate nocase as v1 from rdb$database;
    select 'abc' collate nocase = ('ABC' || '' collate nocase) as v2 from rdb$database;
    select 'abc' collate nocase = ('ABC' || ('' collate nocase)) as v3 from rdb$database;
    select 'abc' collate nocase = ('ABC' || upper('' collate nocase))as v4 from rdb$database;