/*
 * Gives each test of the real executable a fresh target schema on the test PostgreSQL, with an
 * eight-column text table "wide", and admin connections to both sides. Its helpers build
 * TableToTable sessions in code, save them as files, add logon sections and run the program with a
 * log file in an isolated home. SetUp must run before any helper, because the helpers use the
 * connections and settings it fills. Run deletes the log first, so each call's log holds that run
 * only. Rows and Scalar read results back through Admin.
 */
#pragma once

// A fixture for runs of the real executable against the Oracle stand-in and
// the test PostgreSQL: a fresh target schema, sessions built in code and
// saved as files, the connection settings of both sides.
#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UUniProvider.h"
#include "db/UDBObjectFactory.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UDestSetOptions.h"
#include "model/USourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "support/DbConnect.h"
#include "support/ProgramRun.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "support/TransferSides.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using TLines = std::vector<std::string>;

class CmdLineRun : public ::testing::Test, protected TTransferSides {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        Ora = ora;
        Pg = pg;
        ConnectSides(ora, pg);

        Scratch.Create(pg);
        Admin = ConnectPostgres(pg);
        // The source side is reached through a PostgreSQL connection, so pg_tables queries work on
        // both sides.
        OraAdmin = NewTestConnection(ora, "PostgreSQL", ora.database);
        OraAdmin->Connect();
        // Wide enough for every single-table source of these tests, which
        // fill its columns by position.
        Admin->ExecSQL("create table \"" + Target +
                       "\".wide (c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, "
                       "c7 text, c8 text)");
    }

    // Returns the first column of the first row as a string. The query must return at least one
    // row.
    static std::string Scalar(TConnection& c, const std::string& sql)
    {
        TQuery q(c);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
    int Rows(const std::string& table)
    {
        // The table name is quoted, so its letter case must match the table as created, as in
        // "CUSTOMERS" and "wide".
        return std::stoi(Scalar(*Admin, "select count(*) from \"" + Target + "\".\"" + table + "\""));
    }
    static bool TableExists(TConnection& c, const std::string& schema, const std::string& table)
    {
        // The count must be exactly 1, and the names are compared as written, letter case
        // included.
        return Scalar(c, "select count(*) from pg_tables where schemaname = '" + schema + "' and tablename = '" +
                             table + "'") == "1";
    }

    TOracleDBLogonOption SourceOption() const
    {
        TOracleDBLogonOption o;
        o.Username = Ora.user;
        o.Password = Ora.password;
        o.Protocol = TOracleDBLogonOption::TcpIpConnect;
        o.Server = Ora.host;
        o.Port = Ora.port;
        o.Database = Ora.database;
        o.Mode = "normal";
        return o;
    }
    TPostgresDBLogonOption TargetOption() const
    {
        TPostgresDBLogonOption o;
        o.Username = Pg.user;
        o.Password = Pg.password;
        o.Server = Pg.host;
        o.Port = Pg.port;
        o.Database = Pg.database;
        return o;
    }
    // Connection parameters of both sides; the keys' letter case and blanks
    // around the values do not matter.
    TLines CmdParams() const
    {
        return {"oracle_username=" + Ora.user,
                "Oracle_Password=" + Ora.password,
                "oracle_database= " + Ora.host + ":" + Ora.port + ":" + Ora.database + " ",
                "postgres_username=" + Pg.user,
                "postgres_password=" + Pg.password,
                "POSTGRES_SERVER=\t" + Pg.host,
                "postgres_database=" + Pg.database,
                "postgres_port=" + Pg.port};
    }

    // A TableToTable session of CUSTOMERS into the table "wide".
    std::string SaveSession(const std::string& name)
    {
        const std::string file = Home.Dir().File(name);
        auto session = Sessions->NewSession(*TConvertTypeOptions::FromConvertType("TableToTable"));
        auto& src = dynamic_cast<TTableSourceOptions&>(session->SourceSet().SourceOptions());
        src.SetSchemaName("TR_SAMPLE");
        src.SetTableName("CUSTOMERS");
        IntoWide(*session);
        session->SaveToFile(file);
        return file;
    }
    void IntoWide(TConvertSession& s) const
    {
        auto& dest = dynamic_cast<TTableDestOptions&>(s.DestSet().DestOptions());
        dest.SetSchema(Target);
        dest.SetTable("wide");
        dest.SetImportMode("Append");
    }
    // Both logon sections, as the batch-file creator writes them.
    void AddSections(const std::string& file, const std::string& sourcePassword = "",
                     const std::string& targetPassword = "")
    {
        TOracleDBLogonOption source = SourceOption();
        // An empty password argument keeps the real password for that side.
        if (!sourcePassword.empty())
            source.Password = sourcePassword;
        source.SaveToIni(file, "SourceDB");
        TPostgresDBLogonOption target = TargetOption();
        if (!targetPassword.empty())
            target.Password = targetPassword;
        target.SaveToIni(file, "TargetDB");
    }

    TRunResult Run(TLines args)
    {
        // Removing the old log keeps an earlier run's lines out of this one's when a run writes
        // nothing.
        std::filesystem::remove(Log());
        args.push_back("logfile=" + Log());
        TRunResult r = RunTabrelay(args);
        // Every run, failing ones included, must write nothing to stderr; its messages go to the
        // log.
        EXPECT_EQ(r.Stderr, "");
        return r;
    }
    std::string Log() const { return Home.Dir().File("run.log"); }
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string file = Home.Dir().File(name);
        WriteWholeFile(file, text);
        return file;
    }
    // A session written by hand: the keys of [Load], then both logon sections.
    std::string HandWritten(const std::string& name, const std::string& keys)
    {
        const std::string file = WriteFile(name, "[Load]\n" + keys);
        AddSections(file);
        return file;
    }

    // The target schema of the test's own.
    TScratchSchema Scratch;
    // Initialised after Scratch because members are built in declaration order. Declared above
    // Scratch, it would read the name of an object not yet constructed.
    const std::string Target = Scratch.Name();
    // Sets TABRELAY_ORACLE_BACKEND to standin for the whole life of each test's fixture.
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    TIsolatedHome Home;
    testenv::PgServer Ora, Pg;
    std::unique_ptr<TConnection> Admin;
    std::unique_ptr<TConnection> OraAdmin;
};
