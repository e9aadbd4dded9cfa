DECLARE
n numeric := 0;
BEGIN 
EXECUTE 'select 1 from dual' INTO x;
EXCEPTION WHEN division_by_zero OR VALUE_ERROR THEN
KEP_Result :=  0;
RETURN;
WHEN OTHERS THEN
raise;
END; 
BEGIN 
RETURN;
END; 
