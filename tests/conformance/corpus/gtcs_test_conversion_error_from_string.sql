-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_conversion_error_from_string.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE
    create domain dm_id as bigint
     not null;

    create domain dm_amount as numeric(18,4)
     default 0
      not null;

    create domain dm_quantity as numeric(18,3)
     default 0
     not null;

    create table items (
     uid dm_id primary key ,
     description varchar(80));

    create table mitems (
           uid dm_id primary key,
     item_uid dm_id references items(uid) on delete cascade,
     mfield1 varchar(15) default '' not null,
     mfield2 varchar(15) default '' not null,
     mfield3 varchar(15) default '' not null,
     mfield4 varchar(15) default '' not null);

    create table bs (
      uid dm_id primary key,
      mitem_uid dm_id references mitems(uid) on delete cascade,
      be varchar(25));

    create table mitems_expiry (
      uid dm_id primary key,
     mitem_uid dm_id references mitems(uid) on delete cascade,
      expiry_date date);

    create table mitems_expiry_warehouses (
      uid dm_id primary key,
     mitem_expiry_uid dm_id references mitems_expiry(uid) on delete cascade,
     reorder_lvl dm_quantity,
     restock_lvl dm_quantity,
     qoh dm_quantity,
     qoc dm_quantity,
     qty_on_order dm_quantity,
     qty_reserved dm_quantity,
     dtd_qty_purchased dm_quantity,
     mtd_qty_purchased dm_quantity,
     ytd_qty_purchased dm_quantity,
     dtd_qty_sold dm_quantity,
     mtd_qty_sold dm_quantity,
     ytd_qty_sold dm_quantity);

    alter table mitems_expiry
      add reorder_lvl computed by (coalesce((select sum(reorder_lvl) from

    mitems_expiry_warehouses),0)),
      add restock_lvl computed by (coalesce((select sum(restock_lvl) from

    mitems_expiry_warehouses),0)),
      add qoh computed by (coalesce((select sum(qoh) from
    mitems_expiry_warehouses),0)),
      add qoc computed by (coalesce((select sum(qoc) from
    mitems_expiry_warehouses),0)),
      add qty_on_order computed by (coalesce((select sum(qty_on_order) from

    mitems_expiry_warehouses),0)),
      add qty_reserved computed by (coalesce((select sum(qty_reserved) from

    mitems_expiry_warehouses),0)),
      add dtd_qty_purchased computed by (coalesce((select sum(dtd_qty_purchased)
    from

    mitems_expiry_warehouses),0)),
      add mtd_qty_purchased computed by (coalesce((select sum(mtd_qty_purchased)
    from

    mitems_expiry_warehouses),0)),
      add ytd_qty_purchased computed by (coalesce((select sum(ytd_qty_purchased)
    from

    mitems_expiry_warehouses),0)),
      add dtd_qty_sold computed by (coalesce((select sum(dtd_qty_sold) from

    mitems_expiry_warehouses),0)),
      add mtd_qty_sold computed by (coalesce((select sum(mtd_qty_sold) from

    mitems_expiry_warehouses),0)),
      add ytd_qty_sold computed by (coalesce((select sum(ytd_qty_sold) from

    mitems_expiry_warehouses),0));

    alter table mitems
      add reorder_lvl computed by (coalesce((select sum(reorder_lvl) from
    mitems_expiry),0)),
      add restock_lvl computed by (coalesce((select sum(restock_lvl) from
    mitems_expiry),0)),
      add qoh computed by (coalesce((select sum(qoh) from mitems_expiry),0)),
      add qoc computed by (coalesce((select sum(qoc) from mitems_expiry),0)),
      add qty_on_order computed by (coalesce((select sum(qty_on_order) from
    mitems_expiry),0)),
      add qty_reserved computed by (coalesce((select sum(qty_reserved) from
    mitems_expiry),0)),
      add dtd_qty_purchased computed by (coalesce((select sum(dtd_qty_purchased)
    from

    mitems_expiry),0)),
      add mtd_qty_purchased computed by (coalesce((select sum(mtd_qty_purchased)
    from

    mitems_expiry),0)),
      add ytd_qty_purchased computed by (coalesce((select sum(ytd_qty_purchased)
    from

    mitems_expiry),0)),
      add dtd_qty_sold computed by (coalesce((select sum(dtd_qty_sold) from
    mitems_expiry),0)),
      add mtd_qty_sold computed by (coalesce((select sum(mtd_qty_sold) from
    mitems_expiry),0)),
      add ytd_qty_sold computed by (coalesce((select sum(ytd_qty_sold) from
    mitems_expiry),0));

    alter table items
      add reorder_lvl computed by (coalesce((select sum(reorder_lvl) from
    mitems),0)),
      add restock_lvl computed by (coalesce((select sum(restock_lvl) from
    mitems),0)),
      add qoh computed by (coalesce((select sum(qoh) from mitems),0)),
      add qoc computed by (coalesce((select sum(qoc) from mitems),0)),
      add qty_on_order computed by (coalesce((select sum(qty_on_order) from
    mitems),0)),
      add qty_reserved computed by (coalesce((select sum(qty_reserved) from
    mitems),0)),
      add dtd_qty_purchased computed by (coalesce((select sum(dtd_qty_purchased)
    from

    mitems),0)),
      add mtd_qty_purchased computed by (coalesce((select sum(mtd_qty_purchased)
    from

    mitems),0)),
      add ytd_qty_purchased computed by (coalesce((select sum(ytd_qty_purchased)
    from

    mitems),0)),
      add dtd_qty_sold computed by (coalesce((select sum(dtd_qty_sold) from
    mitems),0)),
      add mtd_qty_sold computed by (coalesce((select sum(mtd_qty_sold) from
    mitems),0)),
      add ytd_qty_sold computed by (coalesce((select sum(ytd_qty_sold) from
    mitems),0));

    set term ^;

    create generator items_gen^

    create trigger items_tr0 for items
     active before insert position 0 as
      begin
       if (new.uid is null or new.uid<0) then new.uid=gen_id(items_gen,1);
      end^

    create trigger items_tr2 for items
     active after insert position 2 as
      begin
        insert into mitems(item_uid) values(new.uid);
      end^

    create generator mitems_gen^

    create trigger mitems_tr0 for mitems
     active before insert position 0 as
      begin
       if (new.uid is null or new.uid<0) then new.uid=gen_id(mitems_gen,1);
      end^

    create generator bs_gen^

    create trigger bs_tr0 for bs
     active before insert position 0 as
      begin
       if (new.uid is null or new.uid<0) then new.uid=gen_id(bs_gen,1);
      end^

    create generator mitems_expiry_gen^

    create trigger mitems_expiry_tr0 for mitems_expiry
     active before insert position 0 as
      begin
       if (new.uid is null or new.uid<0) then
    new.uid=gen_id(mitems_expiry_gen,1);
      end^

    create generator mitems_expiry_warehouses_gen^

    create trigger mitems_expiry_warehouses_tr0 for mitems_expiry_warehouses
     active before insert position 0 as
      begin
       if (new.uid is null or new.uid<0) then

    new.uid=gen_id(mitems_expiry_warehouses_gen,1);
      end^

    set term ;^

    commit;

    insert into items(description) values('pa');
    insert into items(description) values('fa');
    insert into items(description) values('sa');
    insert into items(description) values('la');
    insert into items(description) values('ma');
    insert into items(description) values('ka');

    commit;

    select 'point-1' msg, m.* from items m;
    select 'point-2' msg, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh, m.qoh from items m;