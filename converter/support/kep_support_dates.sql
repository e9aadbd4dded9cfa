-- Date arithmetic with the rules of the source system's date functions. Each function comes for
-- date, timestamp and timestamp with time zone, keeps the time of day it is given and returns
-- NULL for a NULL argument.

-- The month's last day at the time of day of d.
CREATE OR REPLACE FUNCTION kep_last_day(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d))
$$;
CREATE OR REPLACE FUNCTION kep_last_day(d timestamptz) RETURNS timestamptz
LANGUAGE sql STABLE STRICT AS $$
    SELECT kep_last_day(d::timestamp)::timestamptz
$$;
CREATE OR REPLACE FUNCTION kep_last_day(d date) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_last_day(d::timestamp)::date
$$;

-- d moved by n whole months (n is truncated towards zero). When d is the last day of its month,
-- or the day does not exist in the month reached, the result is the last day of that month.
CREATE OR REPLACE FUNCTION kep_add_months(d timestamp, n numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE
        WHEN d::date = kep_last_day(d)::date
            THEN kep_last_day(d + make_interval(months => trunc(n)::integer))
        ELSE d + make_interval(months => trunc(n)::integer)
    END
$$;
CREATE OR REPLACE FUNCTION kep_add_months(d timestamptz, n numeric) RETURNS timestamptz
LANGUAGE sql STABLE STRICT AS $$
    SELECT kep_add_months(d::timestamp, n)::timestamptz
$$;
CREATE OR REPLACE FUNCTION kep_add_months(d date, n numeric) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_add_months(d::timestamp, n)::date
$$;

-- The months from d2 to d1, negative when d1 is earlier. A whole number when both fall on the
-- same day of the month or both on the last day of their months (the time of day is ignored
-- then); otherwise the days and the time of day left over count in months of 31 days.
CREATE OR REPLACE FUNCTION kep_months_between(d1 timestamp, d2 timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT (extract(year FROM d1) - extract(year FROM d2)) * 12
         + extract(month FROM d1) - extract(month FROM d2)
         + CASE
               WHEN extract(day FROM d1) = extract(day FROM d2)
                    OR (d1::date = kep_last_day(d1)::date AND d2::date = kep_last_day(d2)::date)
                   THEN 0
               ELSE (extract(day FROM d1) - extract(day FROM d2)
                     + (extract(epoch FROM d1 - date_trunc('day', d1))
                        - extract(epoch FROM d2 - date_trunc('day', d2))) / 86400) / 31
           END
$$;
CREATE OR REPLACE FUNCTION kep_months_between(d1 timestamptz, d2 timestamptz) RETURNS numeric
LANGUAGE sql STABLE STRICT AS $$
    SELECT kep_months_between(d1::timestamp, d2::timestamp)
$$;
CREATE OR REPLACE FUNCTION kep_months_between(d1 date, d2 date) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_months_between(d1::timestamp, d2::timestamp)
$$;

-- The first day after d that falls on the weekday named by day_name: the English name or its
-- first three letters, in any case. Another name is refused.
CREATE OR REPLACE FUNCTION kep_next_day(d timestamp, day_name text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    wanted integer := array_position(
        ARRAY['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'], upper(left(trim(day_name), 3)));
BEGIN
    IF upper(trim(day_name)) NOT IN ('SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT', 'SUNDAY', 'MONDAY',
                                        'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY') THEN
        RAISE EXCEPTION 'not a valid day of the week: "%"', day_name
            USING ERRCODE = 'invalid_datetime_format';
    END IF;
    RETURN d + make_interval(days => (wanted - 1 - extract(dow FROM d)::integer + 6) % 7 + 1);
END
$$;
CREATE OR REPLACE FUNCTION kep_next_day(d timestamptz, day_name text) RETURNS timestamptz
LANGUAGE sql STABLE STRICT AS $$
    SELECT kep_next_day(d::timestamp, day_name)::timestamptz
$$;
CREATE OR REPLACE FUNCTION kep_next_day(d date, day_name text) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT kep_next_day(d::timestamp, day_name)::date
$$;
