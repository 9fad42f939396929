-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_crash_of_group_by_varchar_4000.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: ISO8859_1
    create table snippets (
        f01 varchar(4000) collate de_de
    );

    set term ^;

    insert into snippets values('
      function JsShowZeroFilled(inValue) {
      if(inValue > 9) {
      return inValue;
      } else {
      return ''0'' + inValue;
      }
      }




      function JsGetWochentagname(wochentag,wochentagtyp,langcode) {
      var wochentagname;


      array_DE = new Array("SO,Son.,Sonntag", "MO,Mon.,Montag",
      "DI,Di.,Dienstag", "MI,Mi.,Mittwoch",
      "DO,Don.,Donnerstag","FR,Fr.,Freitag", "SA,Sam.,Samstag");
      array_EN = new Array("SU,Su.,Sunday", "MO,Mon.,Monday",
      "TU,Tu.,Tuesday", "WE,We.,Wednesday", "DO,Th.,Thursday",
      "FR,Fr.,Friday", "SA,Sa.,Saturday");


      if (langcode.toUpperCase() == ''DE'') {
      array_wochentagname = array_DE[wochentag].split('','');
      wochentagname = array_wochentagname[wochentagtyp-1];
      } else {
      array_wochentagname = array_EN[wochentag].split('','');
      wochentagname = array_wochentagname[wochentagtyp-1];
      }
      return wochentagname;
      }
    '
    ) ^
    set term ;^
    commit;
    select f01 from snippets group by f01;