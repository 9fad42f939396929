-- source: FirebirdSQL/firebird-qa tests/functional/arno/indices/test_timestamps_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table era (
      begindatetime timestamp not null,
      enddatetime timestamp not null
    );
    commit;

    insert into era (begindatetime, enddatetime) values ('1500-01-01', '1550-12-31');
    insert into era (begindatetime, enddatetime) values ('1858-11-17', '1858-11-17');
    insert into era (begindatetime, enddatetime) values ('1858-11-15 18:00', '1858-11-15 20:00');
    insert into era (begindatetime, enddatetime) values ('1858-11-16 12:00', '1858-11-16 13:00');
    insert into era (begindatetime, enddatetime) values ('1858-11-18 16:00', '1858-11-18 17:00');
    insert into era (begindatetime, enddatetime) values ('2004-04-08 02:00', '2004-04-08 02:09');
    commit;

    create unique asc index pk_begindatetime on era (begindatetime);
    create unique asc index pk_enddatetime on era (enddatetime);
    commit;
COMMIT;
    select
      e.begindatetime,
      e.enddatetime
    from
      era e
    where
      e.begindatetime >= '1700-01-01'
    order by
      begindatetime asc;