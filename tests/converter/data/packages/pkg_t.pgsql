CREATE OR REPLACE FUNCTION PKG_T_SETC_MAX
(
aC_MAX NUMERIC
) RETURNS void AS
$BODY$
begin
perform set_config('PKG_T.C_MAX',aC_MAX::varchar,false);
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_SETdZi
(
adZi timestamp(0)
) RETURNS void AS
$BODY$
begin
perform set_config('PKG_T.dZi',adZi::varchar,false);
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_SETsCod
(
asCod varchar
) RETURNS void AS
$BODY$
begin
perform set_config('PKG_T.sCod',asCod::varchar,false);
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_SETvTotal
(
avTotal numeric
) RETURNS void AS
$BODY$
begin
perform set_config('PKG_T.vTotal',avTotal::varchar,false);
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_C_MAX
(
KEP_RESULT INOUT NUMERIC, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.C_MAX'), '')::numeric;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := 5;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_GETC_MAX
(
KEP_RESULT INOUT NUMERIC, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.C_MAX'), '')::numeric;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := 5;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_dZi
(
KEP_RESULT INOUT timestamp(0), FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.dZi'), '')::timestamp;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := NULL;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_GETdZi
(
KEP_RESULT INOUT timestamp(0), FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.dZi'), '')::timestamp;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := NULL;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_sCod
(
KEP_RESULT INOUT varchar, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.sCod'), '');
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := 'A';
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_GETsCod
(
KEP_RESULT INOUT varchar, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.sCod'), '');
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := 'A';
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_vTotal
(
KEP_RESULT INOUT numeric, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.vTotal'), '')::numeric;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := NULL;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



CREATE OR REPLACE FUNCTION PKG_T_GETvTotal
(
KEP_RESULT INOUT numeric, FakeParam INOUT numeric 
) AS
$BODY$
begin
BEGIN 
  KEP_Result := NULLIF(current_setting('PKG_T.vTotal'), '')::numeric;
  RETURN ;
  EXCEPTION WHEN undefined_object THEN
KEP_Result := NULL;
RETURN ;
END;
end;
$BODY$
LANGUAGE plpgsql VOLATILE
COST 100;



