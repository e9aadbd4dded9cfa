SET SERVEROUTPUT ON
PROMPT running
DEFINE owner = SCOTT
DECLARE
  v_sql VARCHAR2(4000 CHAR) := q'[SELECT 'x' FROM dual]';
  v_cnt INTEGER;
  rc SYS_REFCURSOR;
BEGIN
  <<outer>>
  WHILE v_cnt IS NULL OR v_cnt < 3 LOOP
    v_cnt := NVL(v_cnt, 0) + 1;
    CONTINUE outer WHEN MOD(v_cnt, 2) = 0;
    CASE v_cnt WHEN 1 THEN NULL; ELSE DBMS_OUTPUT.PUT_LINE(v_cnt); END CASE;
  END LOOP;
  EXECUTE IMMEDIATE v_sql INTO v_cnt USING IN 1, OUT v_cnt;
  OPEN rc FOR SELECT e.ename, d.dname FROM &owner..emp e LEFT JOIN dept d USING (deptno);
  CLOSE rc;
  $IF DBMS_DB_VERSION.VER_LE_11 $THEN NULL; $ELSE v_cnt := 0; $END
END;
/
SHOW ERRORS
EXIT
