-- Dynamic SQL of the source system run by PostgreSQL's EXECUTE.

-- The statement text `p_sql` with its placeholders (":name" or ":1") written $1, $2, ... in order
-- of occurrence, as the source system binds the arguments of a dynamic statement by position.
-- Quoted texts and quoted names keep their colons, and so do ":=" and casts written "::". The
-- converter numbers the placeholders of a literal text itself; this is for a text built at run
-- time.
CREATE OR REPLACE FUNCTION kep_numbered_placeholders(p_sql text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    result text := '';
    i integer := 1;
    n integer := length(p_sql);
    c text;
    in_text boolean := false;
    in_name boolean := false;
    placeholders integer := 0;
BEGIN
    WHILE i <= n LOOP
        c := substr(p_sql, i, 1);
        IF c = '''' AND NOT in_name THEN
            in_text := NOT in_text;
        ELSIF c = '"' AND NOT in_text THEN
            in_name := NOT in_name;
        ELSIF c = ':' AND NOT in_text AND NOT in_name AND substr(p_sql, i + 1, 1) ~ '^\w$'
              AND (i = 1 OR substr(p_sql, i - 1, 1) <> ':') THEN
            placeholders := placeholders + 1;
            result := result || '$' || placeholders;
            i := i + 1;
            WHILE i <= n AND substr(p_sql, i, 1) ~ '^\w$' LOOP
                i := i + 1;
            END LOOP;
            CONTINUE;
        END IF;
        result := result || c;
        i := i + 1;
    END LOOP;
    RETURN result;
END
$$;
