-- source: FirebirdSQL/firebird-qa tests/functional/trigger/database/test_connect_03.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

	create table LOG (ID integer, MSG varchar(100));
	create generator LOGID;
	set term ^;
	create trigger LOG_BI for LOG active before insert position 0
	as
	begin
	  if (new.ID is null) then
		new.ID = gen_id(LOGID,1);
	end ^

	create trigger ONCONNECT_1 on connect position 0
	as
	begin
	  insert into LOG (MSG) values ('Connect T1');
	end ^

	create trigger ONCONNECT_2 on connect position 10
	as
	begin
	  insert into LOG (MSG) values ('Connect T2');
	end ^

	set term ;^

	commit;
COMMIT;
	select * from LOG;