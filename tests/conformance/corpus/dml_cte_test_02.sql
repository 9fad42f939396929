-- source: FirebirdSQL/firebird-qa tests/functional/dml/cte/test_02.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table product( id_product integer , name varchar(20) ,id_type_product integer,  primary key(id_product));
    create table type_product(id_type_product integer, name varchar(20),id_sub_type integer);
    insert into type_product(id_type_product,name,id_sub_type) values(1,'dvd',null);
    insert into type_product(id_type_product,name,id_sub_type) values(2,'book',null);
    insert into type_product(id_type_product,name,id_sub_type) values(3,'film sf',1);
    insert into type_product(id_type_product,name,id_sub_type) values(4,'film action',1);
    insert into type_product(id_type_product,name,id_sub_type) values(5,'film romance',1);
    insert into product(id_product, name,id_type_product) values (1,'harry potter 8',3  );
    insert into product(id_product, name,id_type_product) values (2,'total recall',3  );
    insert into product(id_product, name,id_type_product) values (3,'kingdom of heaven',3  );
    insert into product(id_product, name,id_type_product) values (4,'desperate housewives',5  );
    insert into product(id_product, name,id_type_product) values (5,'reign over me',5  );
    insert into product(id_product, name,id_type_product) values (6,'prison break',4  );
COMMIT;
    with recursive
    type_product_recur (id_type_product,name,father) as (
        select id_type_product, '+ ' || name as name, id_type_product as father
        from type_product
        where type_product.id_sub_type is null
        
        UNION ALL
        
        select t.id_type_product, ' - ' || t.name, tr.id_type_product as father
        from type_product t
        join type_product_recur tr on tr.id_type_product = t.id_sub_type
    ),
    count_by_type as (
        select p.id_type_product,count(id_product) as count_p from product p
        group by p.id_type_product
        
        UNION

        select tp.father, count(id_product) as count_p from
        type_product_recur tp, product p
        where tp.id_type_product = p.id_type_product
        group by tp.father
    )
    select  t.id_type_product, t.name, c.count_p
    from type_product_recur t
    left join  count_by_type c
    on c.id_type_product = t.id_type_product
    ;