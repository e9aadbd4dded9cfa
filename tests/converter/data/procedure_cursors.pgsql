

CREATE OR REPLACE FUNCTION P_CUR
() RETURNS void AS
$BODY$
DECLARE
RANG RECORD;
cAng CURSOR FOR 
SELECT cod, nume
FROM kep_ang
;
nCod numeric;
sNume varchar;
rc REFCURSOR;
begin
OPEN cAng;
FETCH cAng INTO nCod, sNume;
CLOSE cAng;
OPEN rc FOR EXECUTE 
'select 1 from dual';
FOR rAng IN 
(
SELECT cod
FROM kep_ang

)
LOOP
EXIT ;
END LOOP;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;


