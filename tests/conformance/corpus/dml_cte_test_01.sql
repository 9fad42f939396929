-- source: FirebirdSQL/firebird-qa tests/functional/dml/cte/test_01.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE

    create table employee( id_employee integer , prenom varchar(20) ,id_department integer,age integer ,  primary key(id_employee));
    create table department(id_department integer, name varchar(20));

    insert into department(id_department, name) values(1,'service compta');
    insert into department(id_department, name) values(2,'production');
    insert into employee(id_employee, prenom,id_department,age) values (1,'benoit',1 , 30 );
    insert into employee(id_employee, prenom,id_department,age) values (2,'ludivine',1 , 30 );
    insert into employee(id_employee, prenom,id_department,age) values (3,'michel',1 , 27 );
    insert into employee(id_employee, prenom,id_department,age) values (4,'gilbert',1 , 42 );
    insert into employee(id_employee, prenom,id_department,age) values (5,'tom',2 ,23);
    insert into employee(id_employee, prenom,id_department,age) values (6,'jacque',2,44 );
    insert into employee(id_employee, prenom,id_department,age) values (7,'justine',2,30 );
    insert into employee(id_employee, prenom,id_department,age) values (8,'martine',2,31 );
    insert into employee(id_employee, prenom,id_department,age) values (9,'noemie',2,39 );
COMMIT;
    with
    repartition_by_age as (
        select
            age/10 as trancheage
           ,id_department
           ,count(1) as nombre
        from employee
        group by age/10, id_department
    )
    select
        d.name
       ,jeune.nombre as jeune
       ,trentenaire.nombre as trentenaire
       ,quarentenaire.nombre as quantenaire
    from department d
    left join repartition_by_age jeune
        on d.id_department = jeune.id_department and jeune.trancheage = 2
    left join repartition_by_age trentenaire
        on d.id_department = trentenaire.id_department and trentenaire.trancheage = 3
    left join repartition_by_age quarentenaire
        on d.id_department = quarentenaire.id_department and quarentenaire.trancheage = 4 ;