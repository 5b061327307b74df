-- Oracle stand-in, step 3 of 3: the sample schemas. Run by
-- testing/standin/create after catalogue.sql.
--
-- Schema "TR_SAMPLE" plays the Oracle user the tests log on as: the role
-- that runs this file gets it as its current schema in this database, so
-- SYS_CONTEXT('USERENV','CURRENT_SCHEMA') and the USER_* views mean it.
-- Names are upper case and quoted, as Oracle stores them. Types are the
-- Oracle-like ones: varchar2 = VARCHAR2 (n bytes), nvarchar2 = NVARCHAR2
-- (n characters), oracle.date = DATE (with time of day), numeric = NUMBER,
-- text = CLOB, bytea = BLOB, sys.raw_16 = RAW(16), sys.long = LONG.
--
-- Tables of "TR_SAMPLE" (rows are fixed, nothing random):
--   CUSTOMERS       5 rows. Text traps: German "Grüße"/"München", Japanese,
--                   an emoji, an empty string (''; Oracle would store NULL),
--                   NULLs, a name with quote, comma, semicolon and double
--                   quotes, NOTES with CR LF, tab and backslash. BALANCE is
--                   NUMBER without precision holding fractions. Constraints:
--                   CUSTOMERS_PK, unique CUSTOMERS_EMAIL_UK, check
--                   CUSTOMERS_STATUS_CK, NOT NULL columns; indexes
--                   CUSTOMERS_CITY_NAME_IX (CITY, NAME DESC) and the
--                   function-based CUSTOMERS_NAME_UPPER_IX (upper(NAME)).
--                   Defaults: STATUS 'A', CREATED sysdate.
--   ORDERS          5 rows. NUMBER(12,2) amounts, foreign key
--                   ORDERS_CUSTOMER_FK to CUSTOMERS, index ORDERS_CUSTOMER_IX
--                   (CUSTOMER_ID, ORDER_DATE), check AMOUNT >= 0.
--   Order Lines     8 rows. Table and column names with mixed case and a
--                   blank ("Order Lines", "Line No"), a column named COMMENT,
--                   composite primary key ORDER_LINES_PK (ORDER_ID, "Line No"),
--                   foreign key ORDER_LINES_ORDER_FK ON DELETE CASCADE.
--   NUMBERS         6 rows (ID 1-6). NUMBER without precision (pi to 36
--                   digits, -0.000000000123, 1E-130, 1E125), NUMBER(38)
--                   beyond 64 bits (+-38 nines and 12345678901234567890123456789012345678),
--                   NUMBER(12,2), INTEGER limits, NUMBER(5,-2) (negative
--                   scale), BINARY_DOUBLE with 0.1, 1.5E300, NaN and
--                   -Infinity, BINARY_FLOAT. Row 6 is all NULL.
--   DATES           7 rows (ID 1-7). DATE 0001-01-01, 1899-12-31 23:59:59,
--                   1970-01-01, 2000-02-29, 2038-01-19 03:14:08, 9999-12-31
--                   23:59:59; TIMESTAMP(6) with fractions (one before 1970:
--                   1969-12-31 23:59:59.000001); TIMESTAMP(3); TIMESTAMP(6)
--                   WITH TIME ZONE entered with offsets -03:30, +05:30,
--                   +05:45, -08:00, +00:00; INTERVAL YEAR TO MONTH (negative
--                   too) and INTERVAL DAY TO SECOND(3). Row 7 is all NULL.
--                   PostgreSQL keeps timestamptz as an instant: the offset a
--                   client sees is the session's TimeZone, not the one
--                   entered. Compare in UTC (SET TimeZone = 'UTC').
--   BINARIES        4 rows. BLOB DATA: row 1 all 256 byte values 0x00..0xFF
--                   in order, row 2 1 MiB of 00 FF 7F 80 repeated, row 3 empty
--                   (zero bytes), row 4 NULL. RAW(16) GUID with 0x00 bytes.
--   DOCUMENTS       4 rows. CLOB BODY: DOC_ID 1 is 6,090,000 bytes of UTF-8
--                   in 5,460,000 characters (70000 lines mixing ASCII, German,
--                   Japanese and an emoji), 2 empty, 3 NULL, 4 short with
--                   CR LF and tab. LEGACY is a LONG column.
--   EVENTS          5000 rows for streaming tests. EVENT_ID 1-5000,
--                   TIMESTAMP(6) EVENT_TIME, KIND, PAYLOAD NULL every 7th row
--                   and '' every 11th (not 7th), AMOUNT NULL every 5th.
--   EMPTY_ROWS      no rows.
--   CUSTOMER_ORDERS a view joining CUSTOMERS and ORDERS.
--   BENCH_ROWS      only after `SELECT make_bench_table(n)` (see below); the
--                   benchmarks make theirs in a schema of their own, "TR_BENCH",
--                   as tests count the tables of this one.
--
-- Schema "TR_OTHER" is a second Oracle user with its own "CUSTOMERS"
-- (ID, LABEL; 2 rows) whose primary key is also named CUSTOMERS_PK, so a
-- catalogue query that forgets OWNER returns rows of both.

SET client_min_messages = warning;
SET search_path = sys, oracle, pg_catalog;

DROP SCHEMA IF EXISTS "TR_SAMPLE" CASCADE;
DROP SCHEMA IF EXISTS "TR_OTHER" CASCADE;
CREATE SCHEMA "TR_SAMPLE";
CREATE SCHEMA "TR_OTHER";

DO $$
BEGIN
  EXECUTE format('ALTER ROLE CURRENT_USER IN DATABASE %I SET search_path = %s',
                 current_database(), '"TR_SAMPLE", public, sys, oracle, pg_catalog');
END
$$;

CREATE TABLE "TR_SAMPLE"."CUSTOMERS" (
  "CUSTOMER_ID" numeric(10) NOT NULL,
  "NAME"        varchar2(100) NOT NULL,
  "CITY"        nvarchar2(40),
  "EMAIL"       varchar2(200),
  "STATUS"      char(1) DEFAULT 'A' NOT NULL,
  "BALANCE"     numeric,
  "CREATED"     oracle.date DEFAULT oracle.sysdate() NOT NULL,
  "NOTES"       text,
  CONSTRAINT "CUSTOMERS_PK" PRIMARY KEY ("CUSTOMER_ID"),
  CONSTRAINT "CUSTOMERS_EMAIL_UK" UNIQUE ("EMAIL"),
  CONSTRAINT "CUSTOMERS_STATUS_CK" CHECK ("STATUS" IN ('A', 'I'))
);
CREATE INDEX "CUSTOMERS_CITY_NAME_IX" ON "TR_SAMPLE"."CUSTOMERS" ("CITY", "NAME" DESC);
CREATE INDEX "CUSTOMERS_NAME_UPPER_IX" ON "TR_SAMPLE"."CUSTOMERS" (upper("NAME"));

INSERT INTO "TR_SAMPLE"."CUSTOMERS"
  ("CUSTOMER_ID", "NAME", "CITY", "EMAIL", "STATUS", "BALANCE", "CREATED", "NOTES") VALUES
  (1, 'Anna Müller', 'München', 'anna@example.com', 'A', 1234.5,
   '2019-03-04 05:06:07', 'Grüße aus München'),
  (2, '山田 太郎', '東京', 'taro@example.jp', 'A', -0.000000000123,
   '2020-02-29 23:59:59', '日本語のメモ'),
  (3, 'Emoji 🙂 Fan', NULL, NULL, 'I', NULL, '2021-12-31 00:00:00', NULL),
  (4, 'Empty Strings', '', '', 'A', 0, '1999-12-31 12:00:00', ''),
  (5, 'O''Brien, "Quoted"; Ltd', 'Dublin', 'obrien@example.ie', 'I', 99999999999.999999,
   '2001-01-01 00:00:01', E'line 1\r\nline 2\ttabbed \\ backslash');

CREATE TABLE "TR_SAMPLE"."ORDERS" (
  "ORDER_ID"    numeric(12) NOT NULL,
  "CUSTOMER_ID" numeric(10) NOT NULL,
  "ORDER_DATE"  oracle.date NOT NULL,
  "AMOUNT"      numeric(12,2),
  "STATUS"      varchar2(10) DEFAULT 'NEW',
  CONSTRAINT "ORDERS_PK" PRIMARY KEY ("ORDER_ID"),
  CONSTRAINT "ORDERS_CUSTOMER_FK" FOREIGN KEY ("CUSTOMER_ID")
    REFERENCES "TR_SAMPLE"."CUSTOMERS" ("CUSTOMER_ID"),
  CONSTRAINT "ORDERS_AMOUNT_CK" CHECK ("AMOUNT" >= 0)
);
CREATE INDEX "ORDERS_CUSTOMER_IX" ON "TR_SAMPLE"."ORDERS" ("CUSTOMER_ID", "ORDER_DATE");

INSERT INTO "TR_SAMPLE"."ORDERS" VALUES
  (1001, 1, '2023-01-15 10:30:00', 150.00, 'NEW'),
  (1002, 1, '2023-02-01 08:00:00', 0.01, 'SHIPPED'),
  (1003, 2, '2023-02-01 08:00:00', 9999999999.99, 'SHIPPED'),
  (1004, 5, '1999-12-31 23:59:59', NULL, NULL),
  (1005, 3, '2038-01-19 03:14:08', 42.42, 'NEW');

CREATE TABLE "TR_SAMPLE"."Order Lines" (
  "ORDER_ID"   numeric(12) NOT NULL,
  "Line No"    numeric(5) NOT NULL,
  "PRODUCT"    varchar2(50) NOT NULL,
  "QUANTITY"   numeric(9,3),
  "UNIT_PRICE" numeric(12,4),
  "COMMENT"    varchar2(200),
  CONSTRAINT "ORDER_LINES_PK" PRIMARY KEY ("ORDER_ID", "Line No"),
  CONSTRAINT "ORDER_LINES_ORDER_FK" FOREIGN KEY ("ORDER_ID")
    REFERENCES "TR_SAMPLE"."ORDERS" ("ORDER_ID") ON DELETE CASCADE
);

INSERT INTO "TR_SAMPLE"."Order Lines" VALUES
  (1001, 1, 'Widget', 2, 50.0000, NULL),
  (1001, 2, 'Gadget', 1, 50.0000, 'gift wrap'),
  (1002, 1, 'Sticker', 1, 0.0100, ''),
  (1003, 1, 'Großes Paket', 0.001, 9999999.9999, 'Größe XL'),
  (1003, 2, '部品', 999999.999, 0.0001, '🙂'),
  (1003, 3, 'Tab	inside', -1.5, -2.2500, 'negative quantity: a return'),
  (1004, 1, 'Old stock', NULL, NULL, NULL),
  (1005, 1, 'Future', 1, 42.4200, 'after 2038');

CREATE VIEW "TR_SAMPLE"."CUSTOMER_ORDERS" AS
SELECT c."CUSTOMER_ID", c."NAME", o."ORDER_ID", o."ORDER_DATE", o."AMOUNT"
FROM "TR_SAMPLE"."CUSTOMERS" c
JOIN "TR_SAMPLE"."ORDERS" o ON o."CUSTOMER_ID" = c."CUSTOMER_ID";

CREATE TABLE "TR_SAMPLE"."NUMBERS" (
  "ID"          numeric(5) NOT NULL CONSTRAINT "NUMBERS_PK" PRIMARY KEY,
  "N_ANY"       numeric,
  "N_38"        numeric(38),
  "N_12_2"      numeric(12,2),
  "N_INT"       integer,
  "N_NEG_SCALE" numeric(5,-2),
  "F_DOUBLE"    double precision,
  "F_FLOAT"     real
);

INSERT INTO "TR_SAMPLE"."NUMBERS" VALUES
  (1, 0, 0, 0, 0, 0, 0, 0),
  (2, 3.14159265358979323846264338327950288, 12345678901234567890123456789012345678,
   9999999999.99, 2147483647, 9999900, 0.1, 3.4e38),
  (3, -0.000000000123, -99999999999999999999999999999999999999, -9999999999.99, -2147483648,
   -12345, 1.5e300, -1.17549435e-38),
  (4, 1e-130, 99999999999999999999999999999999999999, 0.01, 1, 50, 'NaN', 'NaN'),
  (5, 1e125, 9223372036854775808, -0.01, -1, -50, '-Infinity', 'Infinity'),
  (6, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

CREATE TABLE "TR_SAMPLE"."DATES" (
  "ID"    numeric(5) NOT NULL CONSTRAINT "DATES_PK" PRIMARY KEY,
  "D"     oracle.date,
  "TS"    timestamp(6),
  "TS3"   timestamp(3),
  "TSTZ"  timestamp(6) with time zone,
  "YM"    interval year to month,
  "DS"    interval day to second(3)
);

INSERT INTO "TR_SAMPLE"."DATES" VALUES
  (1, '0001-01-01 00:00:00', '0001-01-01 00:00:00.000001', '0001-01-01 00:00:00.001',
   '0001-01-01 12:00:00+00', '0 years', '0 seconds'),
  (2, '1899-12-31 23:59:59', '1899-12-31 23:59:59.999999', '1899-12-31 23:59:59.999',
   '1899-12-31 23:59:59.5-03:30', '-1 year -2 months', '-1 day -00:00:00.001'),
  (3, '1970-01-01 00:00:00', '1969-12-31 23:59:59.000001', '1970-01-01 00:00:00.000',
   '1970-01-01 05:30:00+05:30', '1 month', '3 days 04:05:06.789'),
  (4, '2000-02-29 12:34:56', '2000-02-29 12:34:56.123456', '2000-02-29 12:34:56.123',
   '2000-02-29 12:34:56.123456+05:45', '99 years 11 months', '99 days 23:59:59.999'),
  (5, '2038-01-19 03:14:08', '2038-01-19 03:14:07.999999', '2038-01-19 03:14:08.5',
   '2038-01-19 03:14:08-08:00', '68 years', '-12 days -12:00:00'),
  (6, '9999-12-31 23:59:59', '9999-12-31 23:59:59.999999', '9999-12-31 23:59:59.999',
   '9999-12-31 23:59:59.999999+00:00', '1 year', '00:00:00.001'),
  (7, NULL, NULL, NULL, NULL, NULL, NULL);

CREATE TABLE "TR_SAMPLE"."BINARIES" (
  "ID"   numeric(5) NOT NULL CONSTRAINT "BINARIES_PK" PRIMARY KEY,
  "DATA" bytea,
  "GUID" sys.raw_16
);

INSERT INTO "TR_SAMPLE"."BINARIES" VALUES
  (1, (SELECT string_agg(set_byte('\x00'::bytea, 0, b), ''::bytea ORDER BY b)
       FROM generate_series(0, 255) AS b),
   '\x00112233445566778899aabbccddee00'),
  (2, pg_catalog.decode(repeat('00ff7f80', 262144), 'hex'), '\xffffffffffffffffffffffffffffffff'),
  (3, ''::bytea, '\x00000000000000000000000000000000'),
  (4, NULL, NULL);

CREATE TABLE "TR_SAMPLE"."DOCUMENTS" (
  "DOC_ID" numeric(10) NOT NULL CONSTRAINT "DOCUMENTS_PK" PRIMARY KEY,
  "TITLE"  nvarchar2(200) NOT NULL,
  "BODY"   text,
  "LEGACY" sys.long
);

INSERT INTO "TR_SAMPLE"."DOCUMENTS" VALUES
  (1, 'Large',
   repeat(E'Grüße, 世界! 🙂 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\n',
          70000),
   'LONG text from an old schema'),
  (2, 'Empty', '', ''),
  (3, 'Null', NULL, NULL),
  (4, 'Small', E'first line\r\nsecond line\twith a tab', NULL);

CREATE TABLE "TR_SAMPLE"."EVENTS" (
  "EVENT_ID"   numeric(10) NOT NULL CONSTRAINT "EVENTS_PK" PRIMARY KEY,
  "EVENT_TIME" timestamp(6) NOT NULL,
  "KIND"       varchar2(20) NOT NULL,
  "PAYLOAD"    varchar2(400),
  "AMOUNT"     numeric(12,2)
);

INSERT INTO "TR_SAMPLE"."EVENTS"
SELECT g,
       timestamp '2024-01-01 00:00:00' + g * interval '61.000123 seconds',
       (ARRAY['login', 'logout', 'purchase', 'error'])[g % 4 + 1],
       CASE WHEN g % 7 = 0 THEN NULL
            WHEN g % 11 = 0 THEN ''
            ELSE 'event ' || g || ' – Grüße ' || repeat('x', g % 50) END,
       CASE WHEN g % 5 = 0 THEN NULL ELSE round(g * 1.37, 2) END
FROM generate_series(1, 5000) AS g;

CREATE TABLE "TR_SAMPLE"."EMPTY_ROWS" (
  "ID"   numeric(5) NOT NULL CONSTRAINT "EMPTY_ROWS_PK" PRIMARY KEY,
  "NAME" varchar2(10)
);

CREATE TABLE "TR_OTHER"."CUSTOMERS" (
  "ID"    numeric(5) NOT NULL CONSTRAINT "CUSTOMERS_PK" PRIMARY KEY,
  "LABEL" varchar2(30)
);
INSERT INTO "TR_OTHER"."CUSTOMERS" VALUES (1, 'other one'), (2, 'other two');

-- For benchmarks: (re)creates owner."BENCH_ROWS" with n rows and returns n.
-- Columns INTEGER, NUMBER(12,2), VARCHAR2(100), DATE, TIMESTAMP(6) and a
-- VARCHAR2(200) that is NULL every third row; values follow from ID.
CREATE FUNCTION "TR_SAMPLE".make_bench_table(n integer, owner text DEFAULT 'TR_SAMPLE')
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  tbl text := format('%I."BENCH_ROWS"', owner);
  inserted bigint;
BEGIN
  EXECUTE 'DROP TABLE IF EXISTS ' || tbl;
  EXECUTE 'CREATE TABLE ' || tbl || ' (
             "ID"     integer NOT NULL,
             "AMOUNT" numeric(12,2),
             "NAME"   oracle.varchar2(100),
             "DAY"    oracle.date,
             "STAMP"  timestamp(6),
             "NOTE"   oracle.varchar2(200))';
  EXECUTE 'INSERT INTO ' || tbl || '
           SELECT g,
                  round((g % 1000000) * 1.01, 2),
                  ''name '' || g,
                  (timestamp ''2000-01-01'' + (g % 10000) * interval ''1 day'')::oracle.date,
                  timestamp ''2020-01-01'' + g * interval ''1.000001 second'',
                  CASE WHEN g % 3 = 0 THEN NULL ELSE ''note '' || g END
           FROM generate_series(1, $1) AS g' USING n;
  GET DIAGNOSTICS inserted = ROW_COUNT;
  -- The key after the load: building it once is faster than row by row.
  EXECUTE 'ALTER TABLE ' || tbl || ' ADD CONSTRAINT "BENCH_ROWS_PK" PRIMARY KEY ("ID")';
  EXECUTE 'ANALYZE ' || tbl;
  RETURN inserted;
END
$$;

-- Row counts for ALL_TABLES.NUM_ROWS.
ANALYZE "TR_SAMPLE"."CUSTOMERS", "TR_SAMPLE"."ORDERS", "TR_SAMPLE"."Order Lines",
        "TR_SAMPLE"."NUMBERS", "TR_SAMPLE"."DATES", "TR_SAMPLE"."BINARIES",
        "TR_SAMPLE"."DOCUMENTS", "TR_SAMPLE"."EVENTS", "TR_SAMPLE"."EMPTY_ROWS",
        "TR_OTHER"."CUSTOMERS";
