

CREATE OR REPLACE FUNCTION Label
(KEP_Result INOUT varchar,nCod INOUT numeric,sSep INOUT varchar default ',') AS
$BODY$
begin
KEP_Result :=  'x';
RETURN;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;


