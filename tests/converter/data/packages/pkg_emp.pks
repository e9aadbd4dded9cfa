CREATE OR REPLACE PACKAGE PKG_EMP IS
  -- The staff register: look-ups, hiring and pay changes over the table KEP_EMP.
  -- pkg_emp_header.xml is its parse tree.
  nLastEmpNo NUMBER := 0;
  sCompany VARCHAR2(100) := 'KEP';

  FUNCTION GetEmployeeName (p_empno IN NUMBER) RETURN VARCHAR2;
  FUNCTION NewEmployee (p_ename IN VARCHAR2, p_sal IN NUMBER) RETURN NUMBER;
  FUNCTION GetFirstHireDate RETURN DATE;
  FUNCTION DescribeRange (p_from IN DATE, p_to IN DATE) RETURN VARCHAR2;
  FUNCTION TotalSalary (p_min IN NUMBER) RETURN NUMBER;
  PROCEDURE RaiseSalary (p_empno IN NUMBER, p_pct IN NUMBER);
  FUNCTION SalaryGrade (p_empno IN NUMBER) RETURN VARCHAR2;
  FUNCTION CompanyLabel RETURN VARCHAR2;
END PKG_EMP;
