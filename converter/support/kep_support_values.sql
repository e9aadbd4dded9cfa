-- Comparisons over lists of values with the source system's rules.

-- The greatest and the least of the values, NULL as soon as one of them is NULL (PostgreSQL's
-- GREATEST and LEAST skip NULLs instead).
CREATE OR REPLACE FUNCTION kep_greatest(VARIADIC vals anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(vals, NULL) IS NULL THEN (SELECT max(v) FROM unnest(vals) v) END
$$;
CREATE OR REPLACE FUNCTION kep_least(VARIADIC vals anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(vals, NULL) IS NULL THEN (SELECT min(v) FROM unnest(vals) v) END
$$;
