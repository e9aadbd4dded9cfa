-- The text TO_CHAR gives without a format in the source system, chosen by the type of its
-- argument: a number as kep_number_text writes it (.5, 2.5, -.25), a date as the converted code
-- writes dates in texts (day.month.year), and a text as it is, NULL when it is empty.
CREATE OR REPLACE FUNCTION kep_to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_number_text(n)
$$;
CREATE OR REPLACE FUNCTION kep_to_char(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT to_char(d, 'DD.MM.YYYY')
$$;
CREATE OR REPLACE FUNCTION kep_to_char(s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT NULLIF(s, '')
$$;
