-- Arithmetic on dates as the source system computes it: a date moves by a number of days,
-- fractions of a day included (1/24 is an hour), and two dates differ by a number of days. A date
-- there holds the time of day to the second: so do the dates these functions give. NULL in gives
-- NULL out.

-- d moved forward by days days (back for a negative number), or by an interval.
CREATE OR REPLACE FUNCTION kep_date_plus(d timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT (d + days * interval '1 day')::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION kep_date_plus(d timestamp, span interval) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT d + span
$$;

-- d moved back by days days or by an interval; for a second date, the days from it to d, with
-- their fraction (negative when it is later than d).
CREATE OR REPLACE FUNCTION kep_date_minus(d timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_date_plus(d, -days)
$$;
CREATE OR REPLACE FUNCTION kep_date_minus(d timestamp, span interval) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT d - span
$$;
CREATE OR REPLACE FUNCTION kep_date_minus(d timestamp, other timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT trim_scale(extract(epoch FROM d - other) / 86400)
$$;

-- d cut to the unit the format fmt names, as the source system's TRUNC of a date does: the year
-- (SYYYY, YYYY, YEAR, SYEAR, YYY, YY, Y), the ISO year (IYYY, IYY, IY, I), the quarter (Q), the
-- month (MONTH, MON, MM, RM), the week starting on the weekday the year starts on (WW), the ISO
-- week (IW), the week starting on the weekday the month starts on (W), the day (DDD, DD, J), the
-- hour (HH, HH12, HH24), the minute (MI) and the century (CC, SCC: 2001 for 2024). The weeks of
-- DAY, DY and D start on a day that depends on the session's territory there, and any other
-- format is no format there: both are refused.
CREATE OR REPLACE FUNCTION kep_trunc(d timestamp, fmt text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    unit text := upper(btrim(fmt));
BEGIN
    IF d IS NULL OR fmt IS NULL THEN
        RETURN NULL;
    END IF;
    CASE
    WHEN unit IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
        RETURN date_trunc('year', d);
    WHEN unit IN ('IYYY', 'IYY', 'IY', 'I') THEN
        RETURN to_date(to_char(d, 'IYYY') || '-01-1', 'IYYY-IW-ID')::timestamp;
    WHEN unit = 'Q' THEN
        RETURN date_trunc('quarter', d);
    WHEN unit IN ('MONTH', 'MON', 'MM', 'RM') THEN
        RETURN date_trunc('month', d);
    WHEN unit = 'WW' THEN
        RETURN date_trunc('year', d) + floor((extract(doy FROM d) - 1) / 7) * 7 * interval '1 day';
    WHEN unit = 'IW' THEN
        RETURN date_trunc('week', d);
    WHEN unit = 'W' THEN
        RETURN date_trunc('month', d) + floor((extract(day FROM d) - 1) / 7) * 7 * interval '1 day';
    WHEN unit IN ('DDD', 'DD', 'J') THEN
        RETURN date_trunc('day', d);
    WHEN unit IN ('HH', 'HH12', 'HH24') THEN
        RETURN date_trunc('hour', d);
    WHEN unit = 'MI' THEN
        RETURN date_trunc('minute', d);
    WHEN unit IN ('CC', 'SCC') THEN
        RETURN make_timestamp((extract(year FROM d)::integer - 1) / 100 * 100 + 1, 1, 1, 0, 0, 0);
    ELSE
        RAISE EXCEPTION 'TRUNC of a date takes no format %', fmt
            USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END
$$;
