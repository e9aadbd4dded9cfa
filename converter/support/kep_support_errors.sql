-- The source system's error numbers and messages (SQLCODE, SQLERRM) of the error an exception
-- handler catches, from what PostgreSQL tells of it: its SQLSTATE, its message and its detail.
--
-- An error raised with the source system's number keeps it in the detail as 'ORA-20001' (the
-- converted RAISE_APPLICATION_ERROR, the collection checks); its message follows the number. An
-- exception declared by the program has a SQLSTATE of a class I to Z other than P and X; PostgreSQL
-- raising P0001 without such a detail is a program's exception too. Both are user-defined
-- exceptions, numbered 1. The conditions that stand for predefined exceptions give their numbers;
-- any other error has no number of its own and reads as an internal error (-600) naming its
-- SQLSTATE and message.

-- The predefined exceptions: the SQLSTATE that stands for each, its number and its message, where
-- %s stands for the constraint's name.
CREATE OR REPLACE FUNCTION kep_predefined_errors(OUT state text, OUT code integer, OUT message text)
RETURNS SETOF record LANGUAGE sql IMMUTABLE AS $$
    VALUES
        ('P0002', 100, 'ORA-01403: no data found'),
        ('P0003', -1422, 'ORA-01422: exact fetch returns more than requested number of rows'),
        ('22012', -1476, 'ORA-01476: divisor is equal to zero'),
        ('23505', -1, 'ORA-00001: unique constraint (%s) violated'),
        ('22001', -6502, 'ORA-06502: PL/SQL: numeric or value error'),
        ('22003', -6502, 'ORA-06502: PL/SQL: numeric or value error'),
        ('22P02', -6502, 'ORA-06502: PL/SQL: numeric or value error'),
        ('24000', -1001, 'ORA-01001: invalid cursor'),
        ('34000', -1001, 'ORA-01001: invalid cursor'),
        ('42P03', -6511, 'ORA-06511: PL/SQL: cursor already open'),
        ('20000', -6592, 'ORA-06592: CASE not found while executing CASE statement'),
        ('2202E', -6533, 'ORA-06533: Subscript beyond count')
$$;

-- SQLCODE in a handler.
CREATE OR REPLACE FUNCTION kep_sqlcode(p_state text, p_detail text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_detail ~ '^ORA-?[0-9]+$' THEN substr(p_detail, 4)::integer
        WHEN p_state ~ '^[I-OQ-WYZ]' OR p_state = 'P0001' THEN 1
        ELSE coalesce((SELECT e.code FROM kep_predefined_errors() e WHERE e.state = p_state), -600)
    END
$$;

-- SQLERRM in a handler; a unique constraint is named as PostgreSQL's message names it.
CREATE OR REPLACE FUNCTION kep_sqlerrm(p_state text, p_message text, p_detail text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_detail ~ '^ORA-?[0-9]+$' THEN p_detail || ': ' || coalesce(p_message, '')
        WHEN p_state ~ '^[I-OQ-WYZ]' OR p_state = 'P0001' THEN 'User-Defined Exception'
        ELSE coalesce((SELECT replace(e.message, '%s',
                                      coalesce(substring(p_message from '"([^"]*)"'), '.'))
                       FROM kep_predefined_errors() e WHERE e.state = p_state),
                      'ORA-00600: internal error code, arguments: [' || p_state || '], ['
                      || coalesce(p_message, '') || ']')
    END
$$;

-- SQLERRM(code): the message of an error number. An application error's number (or any other
-- without a message here) comes with nothing after its colon, a positive number other than 1 and
-- 100 is no error of the source system.
CREATE OR REPLACE FUNCTION kep_sqlerrm(p_code numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_code = 0 THEN 'ORA-0000: normal, successful completion'
        WHEN p_code = 1 THEN 'User-Defined Exception'
        ELSE coalesce((SELECT min(replace(e.message, '%s', '.')) FROM kep_predefined_errors() e
                       WHERE e.code = p_code),
                      CASE WHEN p_code > 0 THEN '-' || p_code || ': non-ORACLE exception '
                           ELSE 'ORA-' || lpad((-p_code)::text, 5, '0') || ': ' END)
    END
$$;
