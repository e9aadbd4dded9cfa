-- The sample database of KEP for PostgreSQL 15: the administration schema keldadmin and the
-- company schema f1 with the objects the framework calls, and a few rows of a plausible company.
--
-- Run it with psql as the role that is to own the objects (the tests' role, or the sample
-- server's), in the database it belongs to:
--     psql -X -v ON_ERROR_STOP=1 -f kep_sample.sql
-- It drops and recreates both schemas, so it can be run again; it runs as one transaction, so a
-- failure leaves the database as it was.
--
-- Server routines follow the calling convention of converted code: a package routine PKG_X.Y is
-- the function pkg_x_y; a function takes its result as a leading INOUT argument kep_result (the
-- caller passes NULL and reads the column kep_result of the row the call returns), and every
-- argument is INOUT; a procedure without results is a function returning void; one that hands
-- values back has only INOUT arguments. CREATE_KL_TEMPS is a real procedure, as it is CALLed.

\set ON_ERROR_STOP on
SET client_encoding = 'UTF8';
SET client_min_messages = warning;
SET check_function_bodies = on;

BEGIN;

DROP SCHEMA IF EXISTS f1 CASCADE;
DROP SCHEMA IF EXISTS keldadmin CASCADE;
CREATE SCHEMA keldadmin;
CREATE SCHEMA f1;

----------------------------------------------------------------------------------------------------
-- Administration schema
----------------------------------------------------------------------------------------------------

CREATE TABLE keldadmin.njudet (
    codjudet   integer PRIMARY KEY,
    den_judet  varchar(40) NOT NULL,
    prescurtare varchar(2) NOT NULL
);

CREATE TABLE keldadmin.nlocalit (
    codlocalit  integer PRIMARY KEY,
    den_localit varchar(60) NOT NULL,
    codjudet    integer NOT NULL REFERENCES keldadmin.njudet
);

CREATE TABLE keldadmin.firma (
    codfirma     integer PRIMARY KEY,
    denfirma     varchar(100) NOT NULL,
    skemafirma   varchar(30) NOT NULL UNIQUE,
    email        varchar(80),
    numeadmin    varchar(40),
    prenumeadmin varchar(40),
    codfiscal    varchar(20),
    nrj          varchar(30),
    sector       varchar(10),
    strada       varchar(80),
    nr1          varchar(10),
    nr2          varchar(10),
    bloc         varchar(10),
    scara        varchar(10),
    etaj         varchar(10),
    ap           varchar(10),
    codpostal    varchar(10),
    codlocalit   integer REFERENCES keldadmin.nlocalit,
    capitals     numeric(15, 2),
    telefon1     varchar(20),
    telefon2     varchar(20),
    fax          varchar(20),
    idfirma      varchar(20),
    version      integer NOT NULL DEFAULT 1,
    isklretail   integer NOT NULL DEFAULT 0
);

-- The address of a company on one line, from the parts that are filled in:
-- "Str. Memorandumului nr. 28-30, bl. A, sc. 2, et. 3, ap. 14, Sector 1, cod 400114".
CREATE FUNCTION keldadmin.getadresa(
    kep_result INOUT varchar,
    p_sector INOUT varchar,
    p_strada INOUT varchar,
    p_nr1 INOUT varchar,
    p_nr2 INOUT varchar,
    p_bloc INOUT varchar,
    p_scara INOUT varchar,
    p_etaj INOUT varchar,
    p_ap INOUT varchar,
    p_codpostal INOUT varchar)
AS $BODY$
DECLARE
    numar varchar := concat_ws('-', nullif(btrim(p_nr1), ''), nullif(btrim(p_nr2), ''));
BEGIN
    kep_result := concat_ws(', ',
        nullif(concat_ws(' ', nullif(btrim(p_strada), ''), 'nr. ' || nullif(numar, '')), ''),
        'bl. ' || nullif(btrim(p_bloc), ''),
        'sc. ' || nullif(btrim(p_scara), ''),
        'et. ' || nullif(btrim(p_etaj), ''),
        'ap. ' || nullif(btrim(p_ap), ''),
        'Sector ' || nullif(btrim(p_sector), ''),
        'cod ' || nullif(btrim(p_codpostal), ''));
END
$BODY$ LANGUAGE plpgsql IMMUTABLE;

-- The session's work tables of the administration schema. A session may be set up more than
-- once, so tables that exist already are kept.
CREATE PROCEDURE keldadmin.create_kl_temps()
AS $BODY$
BEGIN
    IF to_regclass('pg_temp.tmp_kl_lista') IS NULL THEN
        CREATE TEMPORARY TABLE tmp_kl_lista (
            cod numeric(15),
            den varchar(100)
        );
    END IF;
END
$BODY$ LANGUAGE plpgsql;

-- Stored configuration files of the programs.
CREATE SEQUENCE keldadmin.seq_kepcfg_codcfg;
CREATE TABLE keldadmin.kepcfg (
    codcfg numeric(15) PRIMARY KEY,
    modul  integer NOT NULL,
    tip    integer NOT NULL,
    fname  varchar(255) NOT NULL,
    doc    bytea
);

-- PKG_LIST_UTILS.GET_SEQ_NEXTVAL(schema, sequence): the next value of a sequence. The names are
-- taken as identifiers (folded to lower case as unquoted names are), never as SQL text.
CREATE FUNCTION keldadmin.pkg_list_utils_get_seq_nextval(
    kep_result INOUT numeric,
    p_schema INOUT varchar,
    p_secventa INOUT varchar)
AS $BODY$
BEGIN
    kep_result := nextval(format('%I.%I', lower(p_schema), lower(p_secventa))::regclass);
END
$BODY$ LANGUAGE plpgsql;

CREATE TABLE keldadmin.grupuser (
    codgrupuser integer PRIMARY KEY,
    dengrup     varchar(60) NOT NULL
);

CREATE TABLE keldadmin.utilizator (
    codutilizator     integer PRIMARY KEY,
    numeutilizator    varchar(30) NOT NULL UNIQUE,
    nume              varchar(40) NOT NULL,
    prenume           varchar(40) NOT NULL,
    email             varchar(80),
    codgruputilizator integer NOT NULL REFERENCES keldadmin.grupuser,
    activ             integer NOT NULL DEFAULT 1
);

CREATE TABLE keldadmin.functie (
    codfunctie integer PRIMARY KEY,
    denfunctie varchar(100) NOT NULL,
    prot       integer NOT NULL DEFAULT 0,
    ordine     integer NOT NULL,
    modul      integer NOT NULL,
    tipfunctie integer NOT NULL,
    obs        varchar(200),
    date_liste varchar(200)
);

CREATE TABLE keldadmin.grupfunctie (
    codgrupuser      integer NOT NULL REFERENCES keldadmin.grupuser,
    codfunctie       integer NOT NULL REFERENCES keldadmin.functie,
    codexternfunctie varchar(30) NOT NULL,
    acces            integer NOT NULL,
    PRIMARY KEY (codgrupuser, codfunctie)
);

-- Configuration files chosen by each user.
CREATE TABLE keldadmin.kepcfg_user (
    codutilizator integer NOT NULL REFERENCES keldadmin.utilizator,
    codcfg        numeric(15) NOT NULL REFERENCES keldadmin.kepcfg ON DELETE CASCADE,
    PRIMARY KEY (codutilizator, codcfg)
);

-- PKG_USERFIRME.GET_DREPTURI_USER(user): the rights of a user, as a cursor whose columns come in
-- the order of the rights query the framework sends on this engine.
CREATE FUNCTION keldadmin.pkg_userfirme_get_drepturi_user(
    kep_result INOUT refcursor,
    p_codutilizator INOUT numeric)
AS $BODY$
BEGIN
    OPEN kep_result FOR
        SELECT gf.codexternfunctie, gf.acces, f.prot, f.denfunctie, f.ordine, f.modul,
               f.tipfunctie, f.obs, f.date_liste
        FROM keldadmin.utilizator u
        INNER JOIN keldadmin.grupfunctie gf ON u.codgruputilizator = gf.codgrupuser
        LEFT JOIN keldadmin.functie f ON gf.codfunctie = f.codfunctie
        WHERE u.codutilizator = p_codutilizator
        ORDER BY f.ordine;
END
$BODY$ LANGUAGE plpgsql;

-- PKG_USERFIRME.SET_CFG_USER(user, configuration): records that the user uses the configuration.
CREATE FUNCTION keldadmin.pkg_userfirme_set_cfg_user(p_codutilizator numeric, p_codcfg numeric)
RETURNS void
AS $BODY$
BEGIN
    INSERT INTO keldadmin.kepcfg_user (codutilizator, codcfg)
    VALUES (p_codutilizator, p_codcfg)
    ON CONFLICT DO NOTHING;
END
$BODY$ LANGUAGE plpgsql;

----------------------------------------------------------------------------------------------------
-- Company schema f1
----------------------------------------------------------------------------------------------------

-- Audit of field changes, written by the framework after each post.
CREATE TABLE f1.pass_modif (
    datamodif timestamp NOT NULL DEFAULT localtimestamp,
    persmodif numeric(15),
    codmaster numeric(15),
    tablename varchar(40),
    fieldname varchar(40),
    oldvalue  varchar(4000),
    newvalue  varchar(4000),
    explic    varchar(4000)
);

-- The sample table: the company's business partners.
CREATE SEQUENCE f1.seq_partener START 1001;
CREATE TABLE f1.partener (
    codpartener  numeric(15) PRIMARY KEY,
    denumire     varchar(100) NOT NULL,
    codfiscal    varchar(20),
    nrregcom     varchar(30),
    codlocalit   integer REFERENCES keldadmin.nlocalit,
    adresa       varchar(200),
    telefon      varchar(20),
    email        varchar(80),
    activ        integer NOT NULL DEFAULT 1,
    datainreg    date NOT NULL DEFAULT current_date,
    plafoncredit numeric(15, 2) NOT NULL DEFAULT 0
);

-- The session's work tables of the company: the partner being edited.
CREATE PROCEDURE f1.create_kl_temps()
AS $BODY$
BEGIN
    IF to_regclass('pg_temp.tmp_partener') IS NULL THEN
        CREATE TEMPORARY TABLE tmp_partener (LIKE f1.partener INCLUDING DEFAULTS);
        -- The work row of a new partner gets its code when it is posted.
        ALTER TABLE tmp_partener ALTER COLUMN codpartener DROP NOT NULL;
    END IF;
END
$BODY$ LANGUAGE plpgsql;

-- PKG_DECODE.DODECODE(table, key field, display expression, key): the display text of a code.
-- The table and the key field must be names; the expression may only join columns with || and
-- the separators ';' and Chr(13). The key is bound. No matching row gives NULL.
CREATE FUNCTION f1.pkg_decode_dodecode(
    kep_result INOUT varchar,
    p_tabela INOUT varchar,
    p_camp INOUT varchar,
    p_expresie INOUT varchar,
    p_cod INOUT numeric)
AS $BODY$
BEGIN
    IF p_tabela !~ '^[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?$' THEN
        RAISE EXCEPTION 'DODECODE: the table name % is not a name', quote_literal(p_tabela);
    END IF;
    IF p_camp !~ '^[A-Za-z_][A-Za-z0-9_$]*$' THEN
        RAISE EXCEPTION 'DODECODE: the key field % is not a name', quote_literal(p_camp);
    END IF;
    IF p_expresie !~* '^\s*[A-Za-z_][A-Za-z0-9_$]*(\s*\|\|\s*(''[^'']*''|Chr\(13\))\s*\|\|\s*[A-Za-z_][A-Za-z0-9_$]*)*\s*$' THEN
        RAISE EXCEPTION 'DODECODE: the display expression % is not a list of fields',
            quote_literal(p_expresie);
    END IF;
    EXECUTE format('SELECT (%s)::varchar FROM %s WHERE %s = $1', p_expresie, p_tabela, p_camp)
        INTO kep_result USING p_cod;
END
$BODY$ LANGUAGE plpgsql;

-- Records being edited: one user at a time per record.
CREATE TABLE f1.doceditat (
    tabela        varchar(40) NOT NULL,
    codmaster     numeric(15) NOT NULL,
    camp          varchar(40),
    codutilizator numeric(15) NOT NULL,
    pid           integer NOT NULL,
    datalock      timestamp NOT NULL DEFAULT localtimestamp,
    PRIMARY KEY (tabela, codmaster)
);

-- Takes the edit lock of a record for a user. Another user's lock refuses it, unless the session
-- that took it has ended (a program that stopped without unlocking does not block the record for
-- good). The same user may take the lock again, from any session.
CREATE FUNCTION f1.lockdoceditat(p_tabela varchar, p_camp varchar, p_cod numeric, p_user numeric)
RETURNS void
AS $BODY$
DECLARE
    holder f1.doceditat%ROWTYPE;
BEGIN
    INSERT INTO f1.doceditat (tabela, codmaster, camp, codutilizator, pid)
    VALUES (upper(p_tabela), p_cod, p_camp, p_user, pg_backend_pid())
    ON CONFLICT DO NOTHING;
    IF FOUND THEN
        RETURN;
    END IF;
    SELECT * INTO holder FROM f1.doceditat
    WHERE tabela = upper(p_tabela) AND codmaster = p_cod
    FOR UPDATE;
    IF holder.codutilizator <> p_user
            AND EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = holder.pid) THEN
        RAISE EXCEPTION 'Inregistrarea este editata de un alt utilizator'
            USING ERRCODE = 'lock_not_available',
                  DETAIL = format('%s %s is locked by user %s', upper(p_tabela), p_cod,
                                  holder.codutilizator);
    END IF;
    UPDATE f1.doceditat
    SET camp = p_camp, codutilizator = p_user, pid = pg_backend_pid(), datalock = localtimestamp
    WHERE tabela = upper(p_tabela) AND codmaster = p_cod;
END
$BODY$ LANGUAGE plpgsql;

-- Releases the user's edit lock of a record; another user's lock stays.
CREATE FUNCTION f1.unlockdoceditat(p_tabela varchar, p_cod numeric, p_user numeric)
RETURNS void
AS $BODY$
BEGIN
    DELETE FROM f1.doceditat
    WHERE tabela = upper(p_tabela) AND codmaster = p_cod AND codutilizator = p_user;
END
$BODY$ LANGUAGE plpgsql;

-- SP_CLEARTABLE(table): empties one of the session's work tables. Only temporary tables are
-- reached, so a real table is never emptied through it.
CREATE FUNCTION f1.sp_cleartable(p_tabela varchar)
RETURNS void
AS $BODY$
DECLARE
    nume varchar := lower(regexp_replace(p_tabela, '^.*\.', ''));
BEGIN
    IF to_regclass(format('pg_temp.%I', nume)) IS NULL THEN
        RAISE EXCEPTION 'SP_CLEARTABLE: % is not a work table of this session',
            quote_literal(p_tabela);
    END IF;
    EXECUTE format('DELETE FROM pg_temp.%I', nume);
END
$BODY$ LANGUAGE plpgsql;

-- The partner's network-table procedures (package PKG_PARTENER), over the work table
-- tmp_partener that f1.create_kl_temps makes.

-- SP_GOTORECORD(code): the partner into the work table.
CREATE FUNCTION f1.pkg_partener_sp_gotorecord(p_cod numeric)
RETURNS void
AS $BODY$
BEGIN
    DELETE FROM tmp_partener;
    INSERT INTO tmp_partener SELECT * FROM f1.partener WHERE codpartener = p_cod;
END
$BODY$ LANGUAGE plpgsql;

-- SP_LOCKRECORD(code): holds the partner's row until the transaction ends; fails at once when
-- another transaction holds it.
CREATE FUNCTION f1.pkg_partener_sp_lockrecord(p_cod numeric)
RETURNS void
AS $BODY$
BEGIN
    PERFORM 1 FROM f1.partener WHERE codpartener = p_cod FOR UPDATE NOWAIT;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Partenerul % nu exista', p_cod USING ERRCODE = 'no_data_found';
    END IF;
END
$BODY$ LANGUAGE plpgsql;

-- SP_DELETERECORD(code): deletes the partner; a partner that is not there is an error.
CREATE FUNCTION f1.pkg_partener_sp_deleterecord(p_cod numeric)
RETURNS void
AS $BODY$
BEGIN
    DELETE FROM f1.partener WHERE codpartener = p_cod;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Partenerul % nu exista', p_cod USING ERRCODE = 'no_data_found';
    END IF;
END
$BODY$ LANGUAGE plpgsql;

-- SP_INSERTRECORD: a new partner's row, with its defaults, in the emptied work table.
CREATE FUNCTION f1.pkg_partener_sp_insertrecord()
RETURNS void
AS $BODY$
BEGIN
    DELETE FROM tmp_partener;
    INSERT INTO tmp_partener (codpartener, denumire) VALUES (NULL, '');
END
$BODY$ LANGUAGE plpgsql;

-- SP_POSTRECORDS(insert, code): writes the work row back. With insert 1 the row is a new partner
-- and gets the next code; with 0 it replaces the partner of its code, which must still exist.
-- The code of the row written comes back in the second argument.
CREATE FUNCTION f1.pkg_partener_sp_postrecords(p_insert INOUT numeric, p_codnou INOUT numeric)
AS $BODY$
DECLARE
    randuri integer;
BEGIN
    SELECT count(*) INTO randuri FROM tmp_partener;
    IF randuri <> 1 THEN
        RAISE EXCEPTION 'SP_POSTRECORDS: the work table holds % rows instead of one', randuri;
    END IF;
    IF p_insert = 1 THEN
        UPDATE tmp_partener SET codpartener = nextval('f1.seq_partener');
        INSERT INTO f1.partener SELECT * FROM tmp_partener;
    ELSE
        UPDATE f1.partener p
        SET denumire = t.denumire, codfiscal = t.codfiscal, nrregcom = t.nrregcom,
            codlocalit = t.codlocalit, adresa = t.adresa, telefon = t.telefon,
            email = t.email, activ = t.activ, datainreg = t.datainreg,
            plafoncredit = t.plafoncredit
        FROM tmp_partener t
        WHERE p.codpartener = t.codpartener;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Partenerul editat nu mai exista' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    SELECT codpartener INTO p_codnou FROM tmp_partener;
END
$BODY$ LANGUAGE plpgsql;

-- The partners as the search form lists them, with their locality and county.
CREATE VIEW f1.v_partener AS
SELECT p.codpartener, p.denumire, p.codfiscal, p.nrregcom, l.den_localit, j.den_judet,
       p.telefon, p.activ, p.plafoncredit
FROM f1.partener p
LEFT JOIN keldadmin.nlocalit l ON l.codlocalit = p.codlocalit
LEFT JOIN keldadmin.njudet j ON j.codjudet = l.codjudet;

----------------------------------------------------------------------------------------------------
-- Rows
----------------------------------------------------------------------------------------------------

INSERT INTO keldadmin.njudet (codjudet, den_judet, prescurtare) VALUES
    (1, 'Alba', 'AB'),
    (5, 'Bihor', 'BH'),
    (12, 'Cluj', 'CJ'),
    (13, 'Constanța', 'CT'),
    (22, 'Iași', 'IS'),
    (35, 'Timiș', 'TM'),
    (40, 'București', 'B');

INSERT INTO keldadmin.nlocalit (codlocalit, den_localit, codjudet) VALUES
    (1001, 'Alba Iulia', 1),
    (5001, 'Oradea', 5),
    (12001, 'Cluj-Napoca', 12),
    (12002, 'Turda', 12),
    (13001, 'Constanța', 13),
    (22001, 'Iași', 22),
    (35001, 'Timișoara', 35),
    (40001, 'București', 40);

INSERT INTO keldadmin.firma (codfirma, denfirma, skemafirma, email, numeadmin, prenumeadmin,
    codfiscal, nrj, sector, strada, nr1, nr2, bloc, scara, etaj, ap, codpostal, codlocalit,
    capitals, telefon1, telefon2, fax, idfirma, version, isklretail) VALUES
    (1, 'SC Transilvania Distribuție SRL', 'F1', 'office@transilvania-distributie.ro', 'Pop',
     'Ioana', 'RO14399840', 'J12/1520/2001', NULL, 'Str. Memorandumului', '28', '30', NULL,
     NULL, NULL, NULL, '400114', 12001, 1250000.50, '0264 450 120', '0264 450 121',
     '0264 450 122', 'TRD', 3, 0),
    (2, 'SC Carpați Retail SA', 'F2', 'contact@carpati-retail.ro', 'Ionescu', 'Mihai',
     'RO6859662', 'J40/8302/1995', '1', 'Bd. Aviatorilor', '15', NULL, 'A', '2', '3', '14',
     '011853', 40001, 90000, '021 310 44 55', NULL, NULL, 'CRP', 1, 1);

INSERT INTO keldadmin.grupuser (codgrupuser, dengrup) VALUES
    (1, 'Administratori'),
    (2, 'Operatori vânzări');

INSERT INTO keldadmin.utilizator (codutilizator, numeutilizator, nume, prenume, email,
    codgruputilizator, activ) VALUES
    (1, 'ADMIN', 'Pop', 'Ioana', 'ioana.pop@transilvania-distributie.ro', 1, 1),
    (2, 'MARIAN', 'Dumitrescu', 'Marian', 'marian.dumitrescu@transilvania-distributie.ro', 2, 1),
    (3, 'ELENA', 'Stan', 'Elena', NULL, 2, 0);

INSERT INTO keldadmin.functie (codfunctie, denfunctie, prot, ordine, modul, tipfunctie, obs,
    date_liste) VALUES
    (10, 'Parteneri', 0, 1, 1, 1, NULL, 'PARTENER'),
    (11, 'Facturi emise', 0, 2, 1, 1, NULL, 'FACTURA'),
    (12, 'Rapoarte vânzări', 0, 3, 1, 2, 'Doar citire', NULL),
    (20, 'Utilizatori și drepturi', 1, 4, 9, 1, NULL, 'UTILIZATOR');

INSERT INTO keldadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
    (1, 10, 'PARTENERI', 3),
    (1, 11, 'FACTURI', 3),
    (1, 12, 'RAP_VANZARI', 1),
    (1, 20, 'UTILIZATORI', 3),
    (2, 10, 'PARTENERI', 2),
    (2, 12, 'RAP_VANZARI', 1);

INSERT INTO f1.partener (codpartener, denumire, codfiscal, nrregcom, codlocalit, adresa,
    telefon, email, activ, datainreg, plafoncredit) VALUES
    (1, 'SC Agromec Turda SRL', 'RO2785640', 'J12/455/1991', 12002, 'Str. Republicii nr. 7',
     '0264 311 020', 'agromec@turda.ro', 1, DATE '2019-03-15', 25000.00),
    (2, 'SC Fructexim Oradea SA', 'RO57384', 'J05/88/1991', 5001, 'Calea Aradului nr. 41',
     '0259 412 300', NULL, 1, DATE '2020-11-02', 150000.00),
    (3, 'Bogdan Mureșan PFA', '31099872', 'F12/1200/2012', 12001, 'Str. Horea nr. 3, ap. 5',
     NULL, 'bogdan.muresan@gmail.com', 1, DATE '2021-06-30', 0),
    (4, 'SC Litoral Trade SRL', 'RO18829301', 'J13/2210/2006', 13001, 'Bd. Mamaia nr. 120',
     '0241 550 800', 'comenzi@litoraltrade.ro', 0, DATE '2018-01-10', 5000.50),
    (5, 'SC Banat Logistic SRL', 'RO30291187', 'J35/1904/2012', 35001,
     'Calea Șagului nr. 100', '0256 290 444', NULL, 1, DATE '2023-09-01', 80000.00);

INSERT INTO keldadmin.kepcfg (codcfg, modul, tip, fname, doc) VALUES
    (nextval('keldadmin.seq_kepcfg_codcfg'), 1, 0, 'PartenerGrid.ini',
     convert_to(E'[Grid]\nColoane=CODPARTENER;DENUMIRE;CODFISCAL\n', 'UTF8'));

INSERT INTO f1.pass_modif (datamodif, persmodif, codmaster, tablename, fieldname, oldvalue,
    newvalue, explic) VALUES
    (TIMESTAMP '2024-02-12 10:31:05', 2, 2, 'PARTENER', 'PLAFONCREDIT', '100000', '150000',
     '[PARTENERI]Majorare plafon');

COMMIT;
