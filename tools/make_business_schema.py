#!/usr/bin/env python3
"""Writes tests/conformance/business/business_win1251.sql: the schema of a
small trading business as the users' databases have it, in WIN1251 with
Cyrillic text everywhere: names (some quoted), literals in checks and
defaults, procedure, trigger and view bodies with comments, and descriptions
of nearly every object. A few hundred objects, the same every time:

  tools/make_business_schema.py > tests/conformance/business/business_win1251.sql

The script has no CREATE DATABASE: it runs into an empty database whose
default character set is WIN1251, through a connection in WIN1251.
"""

import sys

# (name as declared, what it holds): the business's registers.
ENTITIES = [
    ("FIRMY", "Фірми"), ('"Склади"', "Склади підприємства"), ("TOVARY", "Товари"),
    ("KLIENTY", "Клієнти"), ('"Відділи"', "Відділи"), ("PRACIVNYKY", "Працівники"),
    ("DOGOVORY", "Договори"), ("RAHUNKY", "Рахунки"), ('"Накладні"', "Видаткові накладні"),
    ("PLATEZHI", "Платежі"), ("ZAMOVLENNIA", "Замовлення покупців"), ('"Постачальники"', "Постачальники"),
    ("CINY", "Ціни"), ("VALIUTY", "Валюти"), ("KASY", "Каси"), ('"Банки"', "Банки та рахунки"),
    ("AVTO", "Автомобілі"), ("REMONTY", "Ремонти автомобілів"), ('"Запчастини"', "Запчастини"),
    ("ZARPLATA", "Нарахування зарплати"), ("VIDPUSTKY", "Відпустки"), ('"Посади"', "Посади"),
    ("ADRESY", "Адреси"), ("TELEFONY", "Телефони"), ("ZVITY", "Звіти"), ('"Рухи"', "Рухи товарів"),
    ("INVENTAR", "Інвентаризація"), ("ZNYZHKY", "Знижки"), ("PODATKY", "Податки"), ('"Ґатунки"', "Ґатунки товару"),
    ("KATEHORII", "Категорії"), ("MARSHRUTY", "Маршрути доставки"),
]

KINDS = ["Електрика", "Ходова", "Кузов", "Двигун", "Гальма", "Салон"]
STATES = ["Новий", "В роботі", "Виконано", "Скасовано"]


def quote(text):
    return "'" + text.replace("'", "''") + "'"


def bare(name):
    """The name without its quotes, for names made from it."""
    return name.strip('"')


def derived(prefix, name, index):
    """A name made from an entity's: quoted Cyrillic for a quoted entity, cut
    to the 31 bytes (UTF-8) the server keeps of a name."""
    if name.startswith('"'):
        made = "%s_%s" % (prefix, bare(name))
        while len(made.encode("utf-8")) > 31:
            made = made[:-1]
        return '"%s"' % made
    return "%s_%s" % (prefix, name) if len(prefix) + len(name) < 28 else "%s_%d" % (prefix, index)


def domains():
    out = [
        "CREATE DOMAIN D_ID AS INTEGER NOT NULL;",
        "CREATE DOMAIN D_NAZVA AS VARCHAR(60) CHECK (VALUE <> '' AND VALUE <> 'Невідомо');",
        "CREATE DOMAIN D_SUMA AS NUMERIC(15,2) DEFAULT 0 CHECK (VALUE >= 0);",
        "CREATE DOMAIN D_VID AS VARCHAR(20) CHECK (VALUE IN (%s));" % ", ".join(quote(k) for k in KINDS),
        "CREATE DOMAIN \"Группы\" AS VARCHAR(30) DEFAULT 'Ходова';",
        "CREATE DOMAIN D_STAN AS VARCHAR(20) DEFAULT 'Новий' CHECK (VALUE IN (%s));"
        % ", ".join(quote(s) for s in STATES),
        "CREATE DOMAIN D_PRAPOR AS SMALLINT DEFAULT 0 NOT NULL CHECK (VALUE IN (0, 1));",
        "CREATE DOMAIN D_PRYMITKA AS VARCHAR(200) DEFAULT 'Без примітки';",
        "CREATE DOMAIN D_TEKST AS BLOB SUB_TYPE TEXT SEGMENT SIZE 80;",
        "CREATE DOMAIN \"Телефон\" AS VARCHAR(20) CHECK (VALUE STARTING WITH '+380' OR VALUE = 'немає');",
        "CREATE DOMAIN D_DATA AS DATE DEFAULT CURRENT_DATE;",
        "CREATE DOMAIN \"Кількість\" AS NUMERIC(12,3) DEFAULT 1 CHECK (VALUE > 0);",
    ]
    notes = [
        ("D_ID", "Ключ запису"), ("D_NAZVA", "Назва: не порожня і не «Невідомо»"), ("D_SUMA", "Сума в гривнях"),
        ("D_VID", "Вид роботи"), ('"Группы"', "Групи робіт"), ("D_STAN", "Стан документа"),
        ("D_PRAPOR", "Так (1) чи ні (0)"), ("D_PRYMITKA", "Примітка"), ("D_TEKST", "Довгий текст"),
        ('"Телефон"', "Номер телефону"), ("D_DATA", "Дата"), ('"Кількість"', "Кількість товару"),
    ]
    out += ["COMMENT ON DOMAIN %s IS %s;" % (name, quote(note)) for name, note in notes]
    return out


def table(index, name, label):
    parent = ENTITIES[index - 1][0] if index > 0 else None
    columns = [
        "ID D_ID",
        "NAZVA D_NAZVA NOT NULL",
        "VID D_VID DEFAULT 'Ходова'",
        "GRUPA \"Группы\"",
        "SUMA D_SUMA",
        "\"Стан\" D_STAN",
        "\"Примітка\" VARCHAR(200) DEFAULT 'Без примітки'",
        "AKTYVNYI D_PRAPOR",
        "OPYS D_TEKST",
        "DATA_ZAPYSU D_DATA",
    ]
    if index % 3 == 0:
        columns.append("\"Телефон\" \"Телефон\" DEFAULT 'немає'")
    if index % 4 == 1:
        columns.append("\"Кількість\" \"Кількість\"")
    if parent:
        columns.append("PARENT_ID INTEGER")
    columns.append("CONSTRAINT %s PRIMARY KEY (ID)" % derived("PK", name, index))
    if parent:
        columns.append("CONSTRAINT %s FOREIGN KEY (PARENT_ID) REFERENCES %s (ID)" % (derived("FK", name, index), parent))
    columns.append("CONSTRAINT %s CHECK (NAZVA <> 'Видалено' OR AKTYVNYI = 0)" % derived("CHK", name, index))
    out = ["CREATE TABLE %s (\n  %s\n);" % (name, ",\n  ".join(columns))]
    out.append("COMMENT ON TABLE %s IS %s;" % (name, quote(label)))
    out.append("COMMENT ON COLUMN %s.NAZVA IS %s;" % (name, quote("Назва: " + label.lower())))
    out.append("COMMENT ON COLUMN %s.\"Примітка\" IS 'Примітка до запису';" % name)
    if index % 2 == 0:
        out.append("COMMENT ON COLUMN %s.VID IS 'Вид роботи (Електрика, Ходова…)';" % name)
    out.append("CREATE INDEX %s ON %s (NAZVA);" % (derived("IX", name, index), name))
    out.append("CREATE DESCENDING INDEX %s ON %s (SUMA);" % (derived("IXS", name, index), name))
    out.append("COMMENT ON INDEX %s IS 'Пошук за назвою';" % derived("IX", name, index))
    return out


def generator(index, name, label):
    gen = derived("GEN", name, index)
    return ["CREATE GENERATOR %s;" % gen, "COMMENT ON GENERATOR %s IS %s;" % (gen, quote("Ключі: " + label))]


def exception(index, name, label):
    exc = derived("E", name, index)
    return ["CREATE EXCEPTION %s %s;" % (exc, quote("Помилка в таблиці «%s»: запис не знайдено" % label)),
            "COMMENT ON EXCEPTION %s IS %s;" % (exc, quote("Виняток: " + label))]


def view(index, name, label):
    kind = KINDS[index % len(KINDS)]
    view_name = derived("V", name, index) if index % 2 else '"Вид_%d"' % index
    return [
        "CREATE VIEW %s (ID, NAZVA, SUMA) AS\nSELECT ID, NAZVA, SUMA FROM %s\n"
        "/* лише активні записи */\nWHERE AKTYVNYI = 1 AND VID <> %s;" % (view_name, name, quote(kind)),
        "COMMENT ON VIEW %s IS %s;" % (view_name, quote("Активні: " + label)),
    ]


def procedure(index, name, label):
    proc = derived("P_DODAT", name, index)
    gen = derived("GEN", name, index)
    exc = derived("E", name, index)
    kind = KINDS[(index + 1) % len(KINDS)]
    body = (
        "CREATE PROCEDURE %s (A_NAZVA VARCHAR(60), \"Сума\" NUMERIC(15,2) = 0, A_VID VARCHAR(20) = %s)\n"
        "RETURNS (NOVYI_ID INTEGER, \"Повідомлення\" VARCHAR(100))\n"
        "AS\n"
        "DECLARE VARIABLE LICHYLNYK INTEGER;\n"
        "BEGIN\n"
        "  /* Додає запис до таблиці «%s» */\n"
        "  -- назву перевіряємо спершу\n"
        "  IF (A_NAZVA IS NULL OR A_NAZVA = 'Невідомо') THEN\n"
        "    EXCEPTION %s;\n"
        "  NOVYI_ID = GEN_ID(%s, 1);\n"
        "  SELECT COUNT(*) FROM %s WHERE NAZVA = :A_NAZVA INTO :LICHYLNYK;\n"
        "  IF (LICHYLNYK > 0) THEN\n"
        "    \"Повідомлення\" = 'Запис «' || A_NAZVA || '» уже є';\n"
        "  ELSE\n"
        "  BEGIN\n"
        "    INSERT INTO %s (ID, NAZVA, VID, SUMA) VALUES (:NOVYI_ID, :A_NAZVA, :A_VID, :\"Сума\");\n"
        "    \"Повідомлення\" = 'Додано: ' || A_NAZVA;\n"
        "  END\n"
        "  SUSPEND;\n"
        "END^"
    ) % (proc, quote(kind), label, exc, gen, name, name)
    return [body, "COMMENT ON PROCEDURE %s IS %s^" % (proc, quote("Додавання: " + label))]


def trigger(index, name, label):
    trig = derived("BI", name, index)
    gen = derived("GEN", name, index)
    body = (
        "CREATE TRIGGER %s FOR %s ACTIVE BEFORE INSERT OR UPDATE POSITION 0\n"
        "AS\n"
        "BEGIN\n"
        "  -- ключ із генератора\n"
        "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(%s, 1);\n"
        "  /* порожній вид стає «Ходова» */\n"
        "  IF (NEW.VID IS NULL OR NEW.VID = '') THEN NEW.VID = 'Ходова';\n"
        "  IF (NEW.\"Стан\" = 'Скасовано') THEN NEW.AKTYVNYI = 0;\n"
        "  NEW.\"Примітка\" = COALESCE(NEW.\"Примітка\", 'Створено тригером «%s»');\n"
        "END^"
    ) % (trig, name, gen, bare(trig))
    return [body, "COMMENT ON TRIGGER %s IS %s^" % (trig, quote("Ключ і стан: " + label))]


def roles():
    out = ["CREATE ROLE \"Бухгалтер\";", "CREATE ROLE KOMIRNYK;",
           "COMMENT ON ROLE \"Бухгалтер\" IS 'Бухгалтерія';", "COMMENT ON ROLE KOMIRNYK IS 'Комірник складу';"]
    for index, (name, _) in enumerate(ENTITIES):
        out.append("GRANT SELECT ON %s TO ROLE \"Бухгалтер\";" % name)
        if index % 3 == 0:
            out.append("GRANT SELECT, INSERT, UPDATE ON %s TO ROLE KOMIRNYK;" % name)
    return out


def script():
    lines = ["-- source: tools/make_business_schema.py", "-- charset: WIN1251",
             "SET SQL DIALECT 3;", "SET NAMES WIN1251;", ""]
    lines += domains()
    for index, (name, label) in enumerate(ENTITIES):
        lines += generator(index, name, label)
        lines += exception(index, name, label)
    for index, (name, label) in enumerate(ENTITIES):
        lines += table(index, name, label)
    for index, (name, label) in enumerate(ENTITIES):
        lines += view(index, name, label)
    lines.append("SET TERM ^ ;")
    for index, (name, label) in enumerate(ENTITIES):
        lines += procedure(index, name, label)
        lines += trigger(index, name, label)
    lines.append("SET TERM ; ^")
    lines += roles()
    lines.append("COMMIT;")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.stdout.buffer.write(script().encode("cp1251"))
