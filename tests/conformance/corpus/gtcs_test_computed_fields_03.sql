-- source: FirebirdSQL/firebird-qa tests/functional/gtcs/test_computed_fields_03.py @ 18d00eb16bbe23c4718f825a0c9d634391e8c3b8
-- charset: NONE


    /*
    ** Syntax test cases - Valid string operations
    */

    /*-----------------*/
    /* Computed by (s) */
    /*-----------------*/
    create table t0  (s char(25), sc computed by (s));
    commit; -- t0;
    insert into t0(s) values('computed');
    insert into t0(s) values('(s)');
    select 'Passed 1 - Insert' from t0 where sc = s having count(*) = 2;

    update t0 set s = 'by' where s = 'computed';
    select 'Passed 1 - Update' from t0 where sc = s having count(*) = 2;

    /*--------------------*/
    /* Computed by (s||s) */
    /*--------------------*/
    create table t5 (s char(25), sc computed by (s||s));
    commit; -- t5;
    insert into t5(s) values('computed');
    insert into t5(s) values('(s)');
    select 'Passed 2 - Insert' from t5 where sc = s||s having count(*) = 2;

    update t5 set s = 'by' where s = 'computed';
    select 'Passed 2 - Update' from t5 where sc = s||s having count(*) = 2;

    /*-------------------*/
    /* Computed by (s|s) */
    /*-------------------*/
    /*
    ** Bug 6604: Use of "|" as concat operator not working
    **
    create table t10 (s char(25), sc computed by (s|s))
    commit; -- t10
    insert into t10(s) values('computed')
    insert into t10(s) values('(s)')
    select 'Passed 3 - Insert' from t10 where sc = s|s having count(*) = 2

    update t10 set s = 'by' where s = 'computed'
    select 'Passed 3 - Update' from t10 where sc = s|s having count(*) = 2
    */

    /*--------------------------*/
    /* Computed by (s||' test') */
    /*--------------------------*/
    create table t15 (s char(25), sc computed by (s||' test'));
    commit; -- t15;
    insert into t15(s) values('computed');
    insert into t15(s) values('(s||'' test'')');
    select 'Passed 4 - Insert' from t15 where sc = s||' test' having count(*) = 2;

    update t15 set s = 'by' where s = 'computed';
    select 'Passed 4 - Update' from t15 where sc = s||' test' having count(*) = 2;

    /*--------------------------*/
    /* Computed by ('test '||s) */
    /*--------------------------*/
    create table t20 (s char(25), sc computed by ('test '||s));
    commit; -- t20;
    insert into t20(s) values('computed');
    insert into t20(s) values('(''test ''||s)');
    select 'Passed 5 - Insert' from t20 where sc = 'test '||s having count(*) = 2;

    update t20 set s = 'by' where s = 'computed';
    select 'Passed 5 - Update' from t20 where sc = 'test '||s having count(*) = 2;

    /*-----------------------------------*/
    /* Computed by ('test '||s||' test') */
    /*-----------------------------------*/
    create table t25 (s char(25), sc computed by ('test '||s||' test'));
    commit; -- t25;
    insert into t25(s) values('computed');
    insert into t25(s) values('(''test ''||s||'' test'')');
    select 'Passed 6 - Insert' from t25 where sc = 'test '||s||' test' having count(*) = 2;

    update t25 set s = 'by' where s = 'computed';
    select 'Passed 6 - Update' from t25 where sc = 'test '||s||' test' having count(*) = 2;

    /*----------------------*/
    /* Computed by ('test') */
    /*----------------------*/
    create table t30 (s char(25), sc computed by ('test'));
    commit; -- t30;
    insert into t30(s) values('computed');
    insert into t30(s) values('(''test'')');
    select 'Passed 7 - Insert' from t30 where sc = 'test' having count(*) = 2;

    update t30 set s = 'by' where s = 'computed';
    select 'Passed 7 - Update' from t30 where sc = 'test' having count(*) = 2;

    /*--------------------------------*/
    /* Computed by ('test '||' test') */
    /*--------------------------------*/
    create table t35 (s char(25), sc computed by ('test '||' test'));
    commit; -- t35;
    insert into t35(s) values('computed');
    insert into t35(s) values('(''test ''||'' test'')');
    select 'Passed 8 - Insert' from t35 where sc = 'test '||' test' having count(*) = 2;

    update t35 set s = 'by' where s = 'computed';
    select 'Passed 8 - Update' from t35 where sc = 'test '||' test' having count(*) = 2;