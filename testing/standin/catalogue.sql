-- Oracle stand-in, step 2 of 3: Oracle's catalogue views and sys_context,
-- in schema sys. Run by testing/standin/create after database.sql.
--
-- Names and values follow Oracle's documentation of ALL_USERS, ALL_TABLES,
-- ALL_VIEWS, ALL_TAB_COLUMNS, ALL_CONSTRAINTS, ALL_CONS_COLUMNS, ALL_INDEXES,
-- ALL_IND_COLUMNS and their USER_* forms (a subset of the columns). View and
-- column names are lower case unquoted, so Oracle's upper-case spelling folds
-- onto them. Columns have Oracle's types: names VARCHAR2(128), numbers
-- NUMBER, dates DATE, LONG columns text.
--
-- Owners: a PostgreSQL schema is an Oracle user; its name is the owner as
-- stored (the sample schema is upper case). Schemas of PostgreSQL itself,
-- of extensions (oracle, dbms_*, ...), public and sys are not users.
-- USER_* views mean the current schema (Oracle: the logged-on user).
--
-- Column types as ALL_TAB_COLUMNS reports them:
--   PostgreSQL type          DATA_TYPE                     DATA_LENGTH  PRECISION  SCALE  CHAR_USED
--   oracle.varchar2(n)       VARCHAR2 (n bytes)            n            -          -      B
--   oracle.nvarchar2(n)      NVARCHAR2 (n characters)      2n           -          -      C
--   varchar(n)               VARCHAR2 (n characters)       min(4n,4000) -          -      C
--   char(n)                  CHAR (n characters)           min(4n,2000) -          -      C
--   numeric(p,s)             NUMBER                        22           p          s
--   numeric                  NUMBER                        22           NULL       NULL
--   smallint/integer/bigint  NUMBER (as Oracle's INTEGER)  22           NULL       0
--   real                     BINARY_FLOAT                  4
--   double precision         BINARY_DOUBLE                 8
--   oracle.date, date        DATE                          7
--   timestamp(n)             TIMESTAMP(n)                  11           -          n
--   timestamptz(n)           TIMESTAMP(n) WITH TIME ZONE   13           -          n
--   interval year to month   INTERVAL YEAR(2) TO MONTH     5            2          0
--   other intervals          INTERVAL DAY(2) TO SECOND(n)  11           2          n
--   text                     CLOB                          4000
--   bytea                    BLOB                          4000
--   sys.raw_<n>, sys.raw     RAW                           n, 2000
--   sys.long                 LONG                          0
--   anything else            its PostgreSQL name, upper case
-- Other domains report their base type. Unbounded varchar2/varchar report
-- length 4000. CHAR_LENGTH is 0 for non-character types, as in Oracle.
-- The float types map to BINARY_* because Oracle's FLOAT is a decimal NUMBER.
--
-- Differences from Oracle worth knowing:
--  * DATA_DEFAULT is PostgreSQL's text of the default with the cast of a
--    plain literal removed ('A'::bpchar -> 'A') and sysdate() -> sysdate.
--  * NOT NULL columns appear in ALL_CONSTRAINTS as type C with a generated
--    SYS_C name and SEARCH_CONDITION "COL" IS NOT NULL, as Oracle does; PG
--    primary-key columns are left out (Oracle has no separate constraint).
--  * A DESC index column keeps its own name (Oracle shows a hidden SYS_NC
--    column); expression columns are named SYS_NC<nnnnn>$ as in Oracle.
--  * Partitions are not listed as tables.
--  * DEFERRABLE is reserved in PostgreSQL: select it as "deferrable".
-- Bare SYSDATE (without parentheses) cannot be provided: orafce has only the
-- function oracle.sysdate(); the program's stand-in back end translates it.

SET client_min_messages = warning;
SET search_path = sys, oracle, pg_catalog;

-- The creation time stands in for ALL_USERS.CREATED, which PG does not keep.
SELECT localtimestamp(0) AS standin_created \gset

-- Schemas that play Oracle users.
CREATE VIEW sys.standin_owners AS
SELECT n.oid AS nsp_oid,
       n.nspname::oracle.varchar2(128) AS owner
FROM pg_catalog.pg_namespace n
WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'public', 'sys')
  AND n.nspname NOT LIKE 'pg\_%'
  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                  WHERE d.classid = 'pg_catalog.pg_namespace'::regclass
                    AND d.objid = n.oid AND d.deptype = 'e');

CREATE FUNCTION sys.standin_tablespace(reltablespace oid) RETURNS oracle.varchar2
  LANGUAGE sql STABLE
BEGIN ATOMIC
  SELECT t.spcname::oracle.varchar2(128)
  FROM pg_catalog.pg_tablespace t
  WHERE t.oid = coalesce(nullif(reltablespace, 0),
                         (SELECT d.dattablespace FROM pg_catalog.pg_database d
                          WHERE d.datname = pg_catalog.current_database()));
END;

-- Every column of user tables and views with its Oracle type (see above).
CREATE VIEW sys.standin_columns AS
SELECT o.owner,
       c.oid AS rel_oid,
       c.relkind,
       c.relname::oracle.varchar2(128) AS table_name,
       a.attnum,
       a.attname::oracle.varchar2(128) AS column_name,
       (CASE k.kind
          WHEN 'VARCHAR' THEN 'VARCHAR2'
          WHEN 'INTEGER' THEN 'NUMBER'
          WHEN 'TIMESTAMP' THEN 'TIMESTAMP(' || k.frac || ')'
          WHEN 'TIMESTAMPTZ' THEN 'TIMESTAMP(' || k.frac || ') WITH TIME ZONE'
          WHEN 'INTERVAL_YM' THEN 'INTERVAL YEAR(2) TO MONTH'
          WHEN 'INTERVAL_DS' THEN 'INTERVAL DAY(2) TO SECOND(' || k.frac || ')'
          WHEN 'OTHER' THEN pg_catalog.upper(pg_catalog.format_type(k.base, NULL))
          ELSE k.kind
        END)::oracle.varchar2(128) AS data_type,
       (CASE k.kind
          WHEN 'VARCHAR2' THEN k.len
          WHEN 'NVARCHAR2' THEN 2 * k.len
          WHEN 'VARCHAR' THEN least(4 * k.len, 4000)
          WHEN 'CHAR' THEN least(4 * k.len, 2000)
          WHEN 'RAW' THEN k.len
          WHEN 'LONG' THEN 0
          WHEN 'DATE' THEN 7
          WHEN 'NUMBER' THEN 22
          WHEN 'INTEGER' THEN 22
          WHEN 'BINARY_FLOAT' THEN 4
          WHEN 'BINARY_DOUBLE' THEN 8
          WHEN 'TIMESTAMP' THEN 11
          WHEN 'TIMESTAMPTZ' THEN 13
          WHEN 'INTERVAL_YM' THEN 5
          WHEN 'INTERVAL_DS' THEN 11
          WHEN 'CLOB' THEN 4000
          WHEN 'BLOB' THEN 4000
          ELSE greatest(k.typlen, 0)
        END)::numeric AS data_length,
       (CASE
          WHEN k.kind = 'NUMBER' AND k.mod >= 4 THEN ((k.mod - 4) >> 16) & 65535
          WHEN k.kind IN ('INTERVAL_YM', 'INTERVAL_DS') THEN 2
        END)::numeric AS data_precision,
       (CASE
          -- PG 15 stores the scale as 11-bit two's complement (NUMBER(5,-2)).
          WHEN k.kind = 'NUMBER' AND k.mod >= 4 THEN (((k.mod - 4) & 2047) # 1024) - 1024
          WHEN k.kind IN ('INTEGER', 'INTERVAL_YM') THEN 0
          WHEN k.kind IN ('TIMESTAMP', 'TIMESTAMPTZ', 'INTERVAL_DS') THEN k.frac
        END)::numeric AS data_scale,
       (CASE WHEN a.attnotnull THEN 'N' ELSE 'Y' END)::oracle.varchar2(1) AS nullable,
       -- Oracle numbers columns without gaps; attnum keeps dropped ones.
       (SELECT count(*) FROM pg_catalog.pg_attribute a2
        WHERE a2.attrelid = a.attrelid AND a2.attnum BETWEEN 1 AND a.attnum
          AND NOT a2.attisdropped)::numeric AS column_id,
       pg_catalog.regexp_replace(
         pg_catalog.regexp_replace(
           pg_catalog.regexp_replace(pg_catalog.pg_get_expr(ad.adbin, ad.adrelid),
                          '^''(-?[0-9]+(\.[0-9]+)?)''::(integer|bigint|smallint|numeric)$', '\1'),
           '^(''([^'']|'''')*'')::[^'']+$', '\1'),
         '^(oracle\.)?sysdate\(\)$', 'sysdate') AS data_default,
       (CASE WHEN k.kind IN ('VARCHAR2', 'NVARCHAR2', 'VARCHAR', 'CHAR') THEN k.len ELSE 0 END)::numeric
         AS char_length,
       (CASE k.kind WHEN 'VARCHAR2' THEN 'B' WHEN 'NVARCHAR2' THEN 'C' WHEN 'VARCHAR' THEN 'C'
                    WHEN 'CHAR' THEN 'C' END)::oracle.varchar2(1) AS char_used,
       (CASE WHEN a.attidentity <> '' THEN 'YES' ELSE 'NO' END)::oracle.varchar2(3) AS identity_column
FROM pg_catalog.pg_class c
JOIN sys.standin_owners o ON o.nsp_oid = c.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
LEFT JOIN pg_catalog.pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum
CROSS JOIN LATERAL (
  -- Domains report their base type, except the Oracle ones: ours in sys and
  -- oracle.date, which orafce defines as a domain over timestamp(0).
  SELECT CASE WHEN d.unwrap THEN t.typbasetype ELSE a.atttypid END AS base,
         CASE WHEN d.unwrap THEN t.typtypmod ELSE a.atttypmod END AS mod,
         t.typnamespace = 'sys'::regnamespace AS oracle_domain
  FROM (SELECT t.typtype = 'd' AND t.typnamespace <> 'sys'::regnamespace
                 AND t.oid <> 'oracle.date'::regtype AS unwrap) d
) b
CROSS JOIN LATERAL (
  SELECT b.base, b.mod, bt.typlen, m.kind,
         CASE
           WHEN m.kind = 'RAW' AND t.typname = 'raw' THEN 2000
           WHEN m.kind = 'RAW' THEN pg_catalog.substr(t.typname, 5)::int
           WHEN b.mod >= 4 THEN b.mod - 4   -- varchar2, nvarchar2, varchar, char: n + 4
           WHEN m.kind = 'CHAR' THEN 1
           ELSE 4000
         END AS len,
         CASE
           WHEN m.kind IN ('TIMESTAMP', 'TIMESTAMPTZ') AND b.mod >= 0 THEN b.mod
           WHEN m.kind = 'INTERVAL_DS' AND b.mod >= 0 AND (b.mod & 65535) <> 65535 THEN b.mod & 65535
           ELSE 6
         END AS frac
  FROM pg_catalog.pg_type bt
  CROSS JOIN LATERAL (SELECT CASE
           WHEN b.oracle_domain AND t.typname = 'long' THEN 'LONG'
           WHEN b.oracle_domain AND t.typname ~ '^raw(_[0-9]+)?$' THEN 'RAW'
           WHEN b.base = 'oracle.varchar2'::regtype THEN 'VARCHAR2'
           WHEN b.base = 'oracle.nvarchar2'::regtype THEN 'NVARCHAR2'
           WHEN b.base = 'pg_catalog.varchar'::regtype THEN 'VARCHAR'
           WHEN b.base = 'pg_catalog.bpchar'::regtype THEN 'CHAR'
           WHEN b.base IN ('oracle.date'::regtype, 'pg_catalog.date'::regtype) THEN 'DATE'
           WHEN b.base = 'pg_catalog.numeric'::regtype THEN 'NUMBER'
           WHEN b.base IN ('pg_catalog.int2'::regtype, 'pg_catalog.int4'::regtype,
                           'pg_catalog.int8'::regtype) THEN 'INTEGER'
           WHEN b.base = 'pg_catalog.float4'::regtype THEN 'BINARY_FLOAT'
           WHEN b.base = 'pg_catalog.float8'::regtype THEN 'BINARY_DOUBLE'
           WHEN b.base = 'pg_catalog.timestamp'::regtype THEN 'TIMESTAMP'
           WHEN b.base = 'pg_catalog.timestamptz'::regtype THEN 'TIMESTAMPTZ'
           -- The interval typmod holds a field mask in bits 16-30; YEAR and
           -- MONTH are bits 2 and 1.
           WHEN b.base = 'pg_catalog.interval'::regtype
                AND b.mod >= 0 AND ((b.mod >> 16) & 32767) & ~6 = 0 THEN 'INTERVAL_YM'
           WHEN b.base = 'pg_catalog.interval'::regtype THEN 'INTERVAL_DS'
           WHEN b.base = 'pg_catalog.text'::regtype THEN 'CLOB'
           WHEN b.base = 'pg_catalog.bytea'::regtype THEN 'BLOB'
           ELSE 'OTHER'
         END AS kind) m
  WHERE bt.oid = b.base
) k
WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND NOT c.relispartition;

-- Constraints, plus NOT NULL columns as Oracle's generated check constraints.
CREATE VIEW sys.standin_constraints AS
SELECT o.owner,
       c.oid AS rel_oid,
       c.relname::oracle.varchar2(128) AS table_name,
       con.conname::oracle.varchar2(128) AS constraint_name,
       (CASE con.contype WHEN 'p' THEN 'P' WHEN 'u' THEN 'U' WHEN 'f' THEN 'R' ELSE 'C' END)
         ::oracle.varchar2(1) AS constraint_type,
       con.conkey AS columns,
       CASE WHEN con.contype = 'c' THEN pg_catalog.pg_get_expr(con.conbin, con.conrelid) END
         AS search_condition,
       ro.owner AS r_owner,
       rcon.conname::oracle.varchar2(128) AS r_constraint_name,
       (CASE WHEN con.contype = 'f' THEN
          CASE con.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL'
                               WHEN 'd' THEN 'SET DEFAULT' ELSE 'NO ACTION' END
        END)::oracle.varchar2(9) AS delete_rule,
       (CASE WHEN con.condeferrable THEN 'DEFERRABLE' ELSE 'NOT DEFERRABLE' END)
         ::oracle.varchar2(14) AS deferrable,
       (CASE WHEN con.condeferred THEN 'DEFERRED' ELSE 'IMMEDIATE' END)::oracle.varchar2(9) AS deferred,
       (CASE WHEN con.convalidated THEN 'VALIDATED' ELSE 'NOT VALIDATED' END)
         ::oracle.varchar2(13) AS validated,
       'USER NAME'::oracle.varchar2(14) AS generated,
       CASE WHEN con.contype IN ('p', 'u') THEN o.owner END AS index_owner,
       (CASE WHEN con.contype IN ('p', 'u') THEN ic.relname END)::oracle.varchar2(128) AS index_name
FROM pg_catalog.pg_constraint con
JOIN pg_catalog.pg_class c ON c.oid = con.conrelid
JOIN sys.standin_owners o ON o.nsp_oid = c.relnamespace
LEFT JOIN pg_catalog.pg_class ic ON ic.oid = con.conindid
LEFT JOIN pg_catalog.pg_class rc ON con.contype = 'f' AND rc.oid = con.confrelid
LEFT JOIN sys.standin_owners ro ON ro.nsp_oid = rc.relnamespace
LEFT JOIN pg_catalog.pg_constraint rcon
       ON con.contype = 'f' AND rcon.conrelid = con.confrelid AND rcon.conindid = con.conindid
          AND rcon.contype IN ('p', 'u')
WHERE con.contype IN ('p', 'u', 'f', 'c') AND c.relkind IN ('r', 'p') AND NOT c.relispartition
UNION ALL
SELECT o.owner,
       c.oid,
       c.relname::oracle.varchar2(128),
       -- Stable and unique per column; Oracle's own names are SYS_C<digits> too.
       ('SYS_C' || (c.oid::bigint * 10000 + a.attnum))::oracle.varchar2(128),
       'C'::oracle.varchar2(1),
       ARRAY[a.attnum],
       '"' || pg_catalog.replace(a.attname, '"', '""') || '" IS NOT NULL',
       NULL, NULL, NULL,
       'NOT DEFERRABLE', 'IMMEDIATE', 'VALIDATED', 'GENERATED NAME', NULL, NULL
FROM pg_catalog.pg_class c
JOIN sys.standin_owners o ON o.nsp_oid = c.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
WHERE a.attnotnull AND c.relkind IN ('r', 'p') AND NOT c.relispartition
  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint pk
                  WHERE pk.conrelid = c.oid AND pk.contype = 'p' AND a.attnum = ANY (pk.conkey));

CREATE VIEW sys.standin_indexes AS
SELECT i.indexrelid AS index_oid,
       i.indrelid AS table_oid,
       io.owner,
       ic.relname::oracle.varchar2(128) AS index_name,
       (CASE WHEN i.indexprs IS NOT NULL THEN 'FUNCTION-BASED NORMAL' ELSE 'NORMAL' END)
         ::oracle.varchar2(27) AS index_type,
       tob.owner AS table_owner,
       tc.relname::oracle.varchar2(128) AS table_name,
       'TABLE'::oracle.varchar2(11) AS table_type,
       (CASE WHEN i.indisunique THEN 'UNIQUE' ELSE 'NONUNIQUE' END)::oracle.varchar2(9) AS uniqueness,
       'DISABLED'::oracle.varchar2(13) AS compression,
       sys.standin_tablespace(ic.reltablespace) AS tablespace_name,
       (CASE WHEN i.indisvalid THEN 'VALID' ELSE 'UNUSABLE' END)::oracle.varchar2(8) AS status,
       (CASE WHEN ic.reltuples >= 0 THEN ic.reltuples END)::numeric AS num_rows,
       (CASE WHEN ic.relkind = 'I' THEN 'YES' ELSE 'NO' END)::oracle.varchar2(3) AS partitioned,
       (CASE WHEN ic.relpersistence = 't' THEN 'Y' ELSE 'N' END)::oracle.varchar2(1) AS temporary,
       'N'::oracle.varchar2(1) AS generated,
       (CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_constraint con
                          WHERE con.conrelid = i.indrelid AND con.conindid = i.indexrelid
                            AND con.contype IN ('p', 'u'))
             THEN 'YES' ELSE 'NO' END)::oracle.varchar2(3) AS constraint_index
FROM pg_catalog.pg_index i
JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid
JOIN pg_catalog.pg_class tc ON tc.oid = i.indrelid
JOIN sys.standin_owners io ON io.nsp_oid = ic.relnamespace
JOIN sys.standin_owners tob ON tob.nsp_oid = tc.relnamespace
WHERE tc.relkind IN ('r', 'p', 'm') AND NOT tc.relispartition;

CREATE VIEW sys.standin_ind_columns AS
SELECT ix.owner AS index_owner,
       ix.index_name,
       ix.table_owner,
       ix.table_name,
       coalesce(col.column_name,
                ('SYS_NC' || pg_catalog.lpad((tc.relnatts + k.pos)::text, 5, '0') || '$')::oracle.varchar2(128))
         AS column_name,
       k.pos::numeric AS column_position,
       col.data_length AS column_length,
       coalesce(col.char_length, 0) AS char_length,
       (CASE WHEN (i.indoption[k.pos - 1] & 1) = 1 THEN 'DESC' ELSE 'ASC' END)::oracle.varchar2(4) AS descend
FROM sys.standin_indexes ix
JOIN pg_catalog.pg_index i ON i.indexrelid = ix.index_oid
JOIN pg_catalog.pg_class tc ON tc.oid = i.indrelid
CROSS JOIN LATERAL generate_series(1, i.indnkeyatts) AS k(pos)
LEFT JOIN sys.standin_columns col ON col.rel_oid = i.indrelid AND col.attnum = i.indkey[k.pos - 1];

-- Oracle's views ------------------------------------------------------------

CREATE VIEW sys.all_users AS
SELECT o.owner AS username,
       o.nsp_oid::bigint::numeric AS user_id,
       :'standin_created'::oracle.date AS created,
       'NO'::oracle.varchar2(3) AS common,
       'N'::oracle.varchar2(1) AS oracle_maintained
FROM sys.standin_owners o;

CREATE VIEW sys.all_tables AS
SELECT o.owner,
       c.relname::oracle.varchar2(128) AS table_name,
       (CASE WHEN c.relpersistence <> 't' AND c.relkind = 'r'
             THEN sys.standin_tablespace(c.reltablespace) END)::oracle.varchar2(128) AS tablespace_name,
       NULL::oracle.varchar2(128) AS cluster_name,
       NULL::oracle.varchar2(128) AS iot_name,
       'VALID'::oracle.varchar2(8) AS status,
       (CASE WHEN c.relpersistence = 'u' THEN 'NO' ELSE 'YES' END)::oracle.varchar2(3) AS logging,
       (CASE WHEN c.reltuples >= 0 THEN c.reltuples END)::numeric AS num_rows,
       c.relpages::numeric AS blocks,
       greatest(pg_catalog.pg_stat_get_last_analyze_time(c.oid),
                pg_catalog.pg_stat_get_last_autoanalyze_time(c.oid))::timestamp(0)::oracle.date
         AS last_analyzed,
       (CASE WHEN c.relkind = 'p' THEN 'YES' ELSE 'NO' END)::oracle.varchar2(3) AS partitioned,
       NULL::oracle.varchar2(12) AS iot_type,
       (CASE WHEN c.relpersistence = 't' THEN 'Y' ELSE 'N' END)::oracle.varchar2(1) AS temporary,
       'N'::oracle.varchar2(1) AS secondary,
       'NO'::oracle.varchar2(3) AS nested,
       'NO'::oracle.varchar2(3) AS dropped,
       'NO'::oracle.varchar2(3) AS read_only
FROM pg_catalog.pg_class c
JOIN sys.standin_owners o ON o.nsp_oid = c.relnamespace
WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition;

CREATE VIEW sys.all_views AS
SELECT o.owner,
       c.relname::oracle.varchar2(128) AS view_name,
       pg_catalog.length(pg_catalog.pg_get_viewdef(c.oid, true))::numeric AS text_length,
       pg_catalog.pg_get_viewdef(c.oid, true) AS text,
       pg_catalog.substr(pg_catalog.pg_get_viewdef(c.oid, true), 1, 4000)::oracle.varchar2(4000) AS text_vc,
       'N'::oracle.varchar2(1) AS read_only
FROM pg_catalog.pg_class c
JOIN sys.standin_owners o ON o.nsp_oid = c.relnamespace
WHERE c.relkind = 'v';

CREATE VIEW sys.all_tab_columns AS
SELECT owner, table_name, column_name, data_type,
       NULL::oracle.varchar2(3) AS data_type_mod,
       NULL::oracle.varchar2(128) AS data_type_owner,
       data_length, data_precision, data_scale, nullable, column_id,
       pg_catalog.length(data_default)::numeric AS default_length,
       data_default,
       (CASE WHEN char_used IS NOT NULL THEN char_length END)::numeric AS char_col_decl_length,
       char_length, char_used, identity_column
FROM sys.standin_columns;

CREATE VIEW sys.all_constraints AS
SELECT owner, constraint_name, constraint_type, table_name, search_condition,
       pg_catalog.substr(search_condition, 1, 4000)::oracle.varchar2(4000) AS search_condition_vc,
       r_owner, r_constraint_name, delete_rule,
       'ENABLED'::oracle.varchar2(8) AS status,
       "deferrable", deferred, validated, generated, index_owner, index_name
FROM sys.standin_constraints;

CREATE VIEW sys.all_cons_columns AS
SELECT sc.owner, sc.constraint_name, sc.table_name,
       a.attname::oracle.varchar2(128) AS column_name,
       -- Oracle leaves POSITION empty for check constraints.
       (CASE WHEN sc.constraint_type <> 'C' THEN k.pos END)::numeric AS position
FROM sys.standin_constraints sc
CROSS JOIN LATERAL unnest(sc.columns) WITH ORDINALITY AS k(attnum, pos)
JOIN pg_catalog.pg_attribute a ON a.attrelid = sc.rel_oid AND a.attnum = k.attnum;

CREATE VIEW sys.all_indexes AS
SELECT owner, index_name, index_type, table_owner, table_name, table_type, uniqueness,
       compression, tablespace_name, status, num_rows, partitioned, temporary, generated,
       constraint_index
FROM sys.standin_indexes;

CREATE VIEW sys.all_ind_columns AS
SELECT index_owner, index_name, table_owner, table_name, column_name, column_position,
       column_length, char_length, descend
FROM sys.standin_ind_columns;

-- USER_* views: the current schema's objects, Oracle's columns minus OWNER
-- where Oracle drops it. They also hide orafce's oracle.user_* views.

CREATE VIEW sys.user_tables AS
SELECT table_name, tablespace_name, cluster_name, iot_name, status, logging, num_rows, blocks,
       last_analyzed, partitioned, iot_type, temporary, secondary, nested, dropped, read_only
FROM sys.all_tables WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_views AS
SELECT view_name, text_length, text, text_vc, read_only
FROM sys.all_views WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_tab_columns AS
SELECT table_name, column_name, data_type, data_type_mod, data_type_owner, data_length,
       data_precision, data_scale, nullable, column_id, default_length, data_default,
       char_col_decl_length, char_length, char_used, identity_column
FROM sys.all_tab_columns WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_constraints AS
SELECT * FROM sys.all_constraints WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_cons_columns AS
SELECT * FROM sys.all_cons_columns WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_indexes AS
SELECT index_name, index_type, table_owner, table_name, table_type, uniqueness, compression,
       tablespace_name, status, num_rows, partitioned, temporary, generated, constraint_index
FROM sys.all_indexes WHERE owner = pg_catalog.current_schema()::text;

CREATE VIEW sys.user_ind_columns AS
SELECT index_name, table_name, column_name, column_position, column_length, char_length, descend
FROM sys.all_ind_columns WHERE index_owner = pg_catalog.current_schema()::text;

-- SYS_CONTEXT('USERENV', parameter). Other namespaces are application
-- contexts, which answer NULL for attributes never set. No SET search_path
-- on the function: current_schema() must be the caller's.
CREATE FUNCTION sys.sys_context(namespace text, parameter text) RETURNS oracle.varchar2
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF pg_catalog.upper(namespace) <> 'USERENV' THEN
    RETURN NULL;
  END IF;
  CASE pg_catalog.upper(parameter)
    WHEN 'CURRENT_SCHEMA' THEN RETURN pg_catalog.current_schema();
    WHEN 'CURRENT_SCHEMAID' THEN
      RETURN (SELECT n.oid::text FROM pg_catalog.pg_namespace n
              WHERE n.nspname = pg_catalog.current_schema());
    WHEN 'CURRENT_USER' THEN RETURN current_user;
    WHEN 'SESSION_USER' THEN RETURN session_user;
    WHEN 'DB_NAME', 'INSTANCE_NAME' THEN RETURN pg_catalog.current_database();
    WHEN 'SID', 'SESSIONID' THEN RETURN pg_catalog.pg_backend_pid()::text;
    WHEN 'HOST', 'IP_ADDRESS' THEN RETURN pg_catalog.host(pg_catalog.inet_client_addr());
    WHEN 'SERVER_HOST' THEN RETURN pg_catalog.host(pg_catalog.inet_server_addr());
    WHEN 'MODULE' THEN RETURN pg_catalog.current_setting('application_name');
    WHEN 'LANGUAGE' THEN RETURN 'AMERICAN_AMERICA.AL32UTF8';
    WHEN 'ISDBA' THEN RETURN 'FALSE';
    ELSE
      RAISE EXCEPTION 'ORA-02003: invalid USERENV parameter: %', parameter
        USING ERRCODE = 'invalid_parameter_value';
  END CASE;
END
$$;

-- Oracle's optional third argument is the maximum length of the answer.
CREATE FUNCTION sys.sys_context(namespace text, parameter text, length integer)
  RETURNS oracle.varchar2
  LANGUAGE sql STABLE
  RETURN pg_catalog.substr(sys.sys_context(namespace, parameter), 1, least(greatest(length, 1), 4000));
