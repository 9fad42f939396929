-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_computed_fields_06.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    /*
    ** Test case which defines computed field with expression that involves more than one column
    */

    /*-------------------*/
    /* Computed by (a*b) */
    /*-------------------*/
    create table t0 (a integer, b integer, a_b computed by (a*b));
    commit; -- t0;
    insert into t0(a,b) values(10,10);
    insert into t0(a,b) values(11,11);
    select 'Passed 1 - Insert' from t0 where a_b = a*b having count(*) = 2;

    update t0 set a = 12, b = 12 where a = 10;
    update t0 set a = 13         where a = 11;
    select 'Passed 1 - Update' from t0 where a_b = a*b having count(*) = 2;

    /*---------------------*/
    /* Computed by (a*b/c) */
    /*---------------------*/
    create table t5 (a integer, b integer, c integer, a_b_c computed by (a*b/c));
    commit; -- t5;
    insert into t5(a,b,c) values(10,10,10);
    insert into t5(a,b,c) values(11,11,11);
    select 'Passed 2 - Insert' from t5 where a_b_c = a*b/c having count(*) = 2;

    update t5 set a = 12, b = 12, c = 12 where a = 10;
    update t5 set a = 13                 where a = 11;
    select 'Passed 2 - Update' from t5 where a_b_c = a*b/c having count(*) = 2;

    /*----------------------*/
    /* Computed by (a/10*b) */
    /*----------------------*/
    create table t10 (a integer, b integer, a_b_const computed by (a/10*b));
    commit; -- t10;
    insert into t10(a,b) values(10,10);
    insert into t10(a,b) values(11,11);
    select 'Passed 3 - Insert' from t10 where a_b_const = a/10*b having count(*) = 2;

    update t10 set a = 12, b = 12 where a = 10;
    update t10 set a = 13         where a = 11;
    select 'Passed 3 - Update' from t10 where a_b_const = a/10*b having count(*) = 2;