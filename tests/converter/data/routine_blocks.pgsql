DECLARE
n numeric := 0;
BEGIN 
EXECUTE 'select 1 from dual' INTO STRICT x;
EXCEPTION WHEN division_by_zero OR numeric_value_out_of_range OR string_data_right_truncation OR invalid_text_representation THEN
KEP_Result :=  0;
RETURN;
WHEN OTHERS THEN
raise;
END; 
BEGIN 
RETURN;
END; 
