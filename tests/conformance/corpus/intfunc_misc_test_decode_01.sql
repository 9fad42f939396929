-- source: FirebirdSQL/firebird-qa tests/functional/intfunc/misc/test_decode_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

CREATE  TABLE TMPTEST( id INTEGER );

insert into TMPTEST(id)
values(1);
insert into TMPTEST(id)
values(2);
insert into TMPTEST(id)
values(3);
insert into TMPTEST(id)
values(4);
insert into TMPTEST(id)
values(5);

-- count doit etre egal a 0 dans ce cas
select decode(id,1,'un',2,'deux',3,'trois','plus grand') from TMPTEST;