CREATE OR REPLACE PACKAGE BODY PKG_EMP IS
  -- pkg_emp_body.xml is its parse tree.

  FUNCTION GetEmployeeName (p_empno IN NUMBER) RETURN VARCHAR2 IS
    l_name VARCHAR2(100);
  BEGIN
    BEGIN
      SELECT ename INTO l_name FROM kep_emp WHERE empno = p_empno;
    EXCEPTION
      WHEN NO_DATA_FOUND THEN
        l_name := NULL;
    END;
    nLastEmpNo := p_empno;
    RETURN l_name;
  END GetEmployeeName;

  FUNCTION NewEmployee (p_ename IN VARCHAR2, p_sal IN NUMBER) RETURN NUMBER IS
    l_empno NUMBER;
  BEGIN
    SELECT NVL(MAX(empno), 0) + 1 INTO l_empno FROM kep_emp;
    INSERT INTO kep_emp (empno, ename, sal, hiredate)
      VALUES (l_empno, p_ename, p_sal, TO_DATE('01.03.2024', 'dd.mm.yyyy'));
    nLastEmpNo := l_empno;
    RETURN l_empno;
  END NewEmployee;

  FUNCTION GetFirstHireDate RETURN DATE IS
    l_date DATE;
  BEGIN
    SELECT MIN(hiredate) INTO l_date FROM kep_emp;
    RETURN l_date;
  END GetFirstHireDate;

  FUNCTION DescribeRange (p_from IN DATE, p_to IN DATE) RETURN VARCHAR2 IS
  BEGIN
    RETURN 'Hired between ' || TO_CHAR(p_from, 'dd.mm.yyyy') || ' and ' || TO_CHAR(p_to, 'dd.mm.yyyy');
  END DescribeRange;

  FUNCTION TotalSalary (p_min IN NUMBER) RETURN NUMBER IS
    l_total NUMBER := 0;
  BEGIN
    FOR r IN (SELECT sal FROM kep_emp WHERE sal >= p_min) LOOP
      l_total := l_total + r.sal;
    END LOOP;
    RETURN l_total;
  END TotalSalary;

  PROCEDURE RaiseSalary (p_empno IN NUMBER, p_pct IN NUMBER) IS
  BEGIN
    UPDATE kep_emp SET sal = sal + sal * p_pct / 100 WHERE empno = p_empno;
    IF SQL%ROWCOUNT = 0 THEN
      nLastEmpNo := -1;
    ELSE
      nLastEmpNo := p_empno;
    END IF;
  END RaiseSalary;

  FUNCTION SalaryGrade (p_empno IN NUMBER) RETURN VARCHAR2 IS
    l_sal NUMBER;
  BEGIN
    BEGIN
      SELECT sal INTO l_sal FROM kep_emp WHERE empno = p_empno;
    EXCEPTION
      WHEN NO_DATA_FOUND THEN
        RETURN 'NONE';
    END;
    IF l_sal < 1000 THEN
      RETURN 'LOW';
    ELSIF l_sal < 3000 THEN
      RETURN 'MID';
    ELSE
      RETURN 'HIGH';
    END IF;
  END SalaryGrade;

  FUNCTION CompanyLabel RETURN VARCHAR2 IS
  BEGIN
    RETURN sCompany || ': ' || GetEmployeeName(nLastEmpNo);
  END CompanyLabel;
END PKG_EMP;
