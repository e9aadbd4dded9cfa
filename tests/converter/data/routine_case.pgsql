CASE 3
WHEN 
1
THEN 
KEP_Result :=  'one';
RETURN;
WHEN 
2
THEN 
KEP_Result :=  'two';
RETURN;
ELSE 
KEP_Result :=  'many';
RETURN;
END CASE; 
CASE 
WHEN 
TRUE
THEN 
KEP_Result :=  1;
RETURN;
END CASE; 
