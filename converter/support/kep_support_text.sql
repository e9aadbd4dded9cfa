-- Character functions with the rules of the source system, where an empty text is NULL: a NULL
-- or empty argument gives NULL, and so does a result that would be empty. Positions and lengths
-- are truncated towards zero.

-- The position of the occurrence-th occurrence of needle in haystack, searching from position
-- start: forwards for a positive start, backwards from start characters before the end for a
-- negative one (an occurrence may then begin at that position at the latest). Occurrences may
-- overlap. 0 when there is none or start is 0; an occurrence below 1 is refused.
CREATE OR REPLACE FUNCTION kep_instr(haystack text, needle text, start numeric DEFAULT 1,
                                     occurrence numeric DEFAULT 1) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    first integer := trunc(start);
    wanted integer := trunc(occurrence);
    total integer := length(haystack);
    width integer := length(needle);
    found integer := 0;
    at integer;
BEGIN
    IF haystack IS NULL OR needle IS NULL OR start IS NULL OR occurrence IS NULL
       OR haystack = '' OR needle = '' THEN
        RETURN NULL;
    END IF;
    IF wanted < 1 THEN
        RAISE EXCEPTION 'argument % is out of range', occurrence
            USING ERRCODE = 'numeric_value_out_of_range';
    END IF;
    IF first = 0 THEN
        RETURN 0;
    END IF;
    IF first > 0 THEN
        at := first;
        WHILE at + width - 1 <= total LOOP
            IF substr(haystack, at, width) = needle THEN
                found := found + 1;
                IF found = wanted THEN
                    RETURN at;
                END IF;
            END IF;
            at := at + 1;
        END LOOP;
    ELSE
        at := least(total + first + 1, total - width + 1);
        WHILE at >= 1 LOOP
            IF substr(haystack, at, width) = needle THEN
                found := found + 1;
                IF found = wanted THEN
                    RETURN at;
                END IF;
            END IF;
            at := at - 1;
        END LOOP;
    END IF;
    RETURN 0;
END
$$;

-- The characters of s from position start to the end, or length of them: start 0 counts as 1,
-- a negative start counts from the end. NULL when start lies outside s or length is below 1.
CREATE OR REPLACE FUNCTION kep_substr(s text, start numeric, length numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    first integer := trunc(start);
    total integer := char_length(s);
BEGIN
    IF s IS NULL OR start IS NULL OR length IS NULL OR trunc(length) < 1 THEN
        RETURN NULL;
    END IF;
    IF first = 0 THEN
        first := 1;
    ELSIF first < 0 THEN
        first := total + first + 1;
        IF first < 1 THEN
            RETURN NULL;
        END IF;
    END IF;
    RETURN nullif(substr(s, first, least(trunc(length), total)::integer), '');
END
$$;
CREATE OR REPLACE FUNCTION kep_substr(s text, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_substr(s, start, greatest(char_length(s), 1))
$$;

-- A number as text as the source system writes it: no trailing zeros after the point, and no 0
-- before it (0.5 is ".5", -0.5 is "-.5").
CREATE OR REPLACE FUNCTION kep_number_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.')
$$;

-- s padded on the left (kep_lpad) or right (kep_rpad) with fill, repeated, to width characters,
-- or cut to its first width characters. NULL for a width below 1 and for an empty s or fill.
CREATE OR REPLACE FUNCTION kep_lpad(s text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN s = '' OR fill = '' OR trunc(width) < 1 THEN NULL
                ELSE lpad(s, trunc(width)::integer, fill) END
$$;
CREATE OR REPLACE FUNCTION kep_lpad(n numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT kep_lpad(kep_number_text(n), width, fill)
$$;
CREATE OR REPLACE FUNCTION kep_rpad(s text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN s = '' OR fill = '' OR trunc(width) < 1 THEN NULL
                ELSE rpad(s, trunc(width)::integer, fill) END
$$;
CREATE OR REPLACE FUNCTION kep_rpad(n numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT kep_rpad(kep_number_text(n), width, fill)
$$;
