-- Oracle stand-in, step 1 of 3: the orafce extension, the schema `sys` for
-- the catalogue, Oracle type names PostgreSQL lacks, and the database's
-- search path. Run by testing/standin/create as a superuser.
--
-- Search path: own schema, public, sys, oracle, pg_catalog.
--  * sys comes before oracle because orafce ships crude user_* views
--    (user_tables, user_ind_columns, ...) in schema oracle; ours must win.
--  * oracle comes before pg_catalog, or the built-in `date` (no time of day)
--    wins over oracle.date.
--  * the own schema comes first because current_schema() is the first
--    schema on the path that exists, and it plays the Oracle user's schema.
-- ALTER DATABASE/ROLE ... SET only reach sessions opened afterwards.

SET client_min_messages = warning;

CREATE EXTENSION IF NOT EXISTS orafce;

-- Re-running resets the stand-in. Dropping sys also drops columns of other
-- schemas that use the domains below.
DROP SCHEMA IF EXISTS sys CASCADE;
CREATE SCHEMA sys;
COMMENT ON SCHEMA sys IS 'Oracle stand-in: catalogue views, sys_context and Oracle type names';

-- This session builds the rest; names are still qualified where it matters.
SET search_path = sys, oracle, pg_catalog;

-- Oracle types with no PostgreSQL equivalent, usable in Oracle-like DDL.
-- Domains take no length, so RAW(n) is a domain per length named raw_<n>;
-- the catalogue reads n from the name. Add more raw_<n> as tests need them.
CREATE DOMAIN sys.raw AS bytea CHECK (octet_length(VALUE) <= 2000);
CREATE DOMAIN sys.raw_16 AS bytea CHECK (octet_length(VALUE) <= 16);
CREATE DOMAIN sys.long AS text;

DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = "$user", public, sys, oracle, pg_catalog',
                 current_database());
END
$$;
