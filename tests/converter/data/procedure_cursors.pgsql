

CREATE OR REPLACE FUNCTION P_CUR
() RETURNS void AS
$BODY$
DECLARE
RANG RECORD;
begin
OPEN cAng;
FETCH cAng INTO nCod, sNume;
CLOSE cAng;
OPEN rc FOR EXECUTE 
'select 1 from dual';
FOR rAng IN 
(
--<select_statement>
)
LOOP
EXIT ;
END LOOP;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;


