// The classes each database kind brings for a role, as the factories create
// them: by the name GetKindClassName composes, through the class registry.
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "engine/UUniDBWriter.h"
#include "settings/URttiUtil.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <string>

TEST(KindClasses, EachRoleIsCreatedPerKindOnceRegistered)
{
    // A second registration changes nothing.
    for (int round = 0; round < 2; ++round) {
        RegisterDBHelperClasses();
        RegisterDBDictionaryClasses();
        RegisterTableCreatorClasses();
        RegisterLogonOptionClasses();
        RegisterDateFormatParserClasses();
        RegisterWriterClasses();
    }
    const struct {
        const char* role;
        const char* kind; // a kind, or a connection's provider name
        const char* className;
    } cases[] = {
        {"DBHelper", "Oracle", "TOracleDBHelper"},
        {"DBHelper", "Postgres", "TPostgresDBHelper"},
        {"DBHelper", "PostgreSQL", "TPostgresDBHelper"},
        {"DBDictionary", "Oracle", "TOracleDBDictionary"},
        {"DBDictionary", "PostgreSQL", "TPostgresDBDictionary"},
        {"TableCreator", "Oracle", "TOracleTableCreator"},
        {"TableCreator", "PostgreSQL", "TPostgresTableCreator"},
        {"DBLogonOption", "Oracle", "TOracleDBLogonOption"},
        {"DBLogonOption", "Postgres", "TPostgresDBLogonOption"},
        {"DateFormatParser", "Oracle", "TOracleDateFormatParser"},
        {"DateFormatParser", "Postgres", "TPostgresDateFormatParser"},
        {"DateFormatParser", "", "TDateFormatParser"}, // no kind: the generic one
        {"Writer", "Oracle", "TOracleWriter"},
        {"Writer", "PostgreSQL", "TPostgresWriter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRttiUtil::CreateObject(GetKindClassName(c.kind, c.role))->ClassName(), c.className)
            << c.role << " of " << c.kind;

    // The factories' own functions go the same way.
    EXPECT_EQ(NewDBHelper("PostgreSQL")->ClassName(), "TPostgresDBHelper");
    EXPECT_EQ(TDBObjectFactory::NewTableCreator("Oracle")->ClassName(), "TOracleTableCreator");
    EXPECT_EQ(TDBObjectFactory::NewLogonOption("Postgres")->ClassName(), "TPostgresDBLogonOption");

    // A kind without a class of the role is refused by name.
    const struct {
        const char* role;
        const char* kind;
        const char* message;
    } missing[] = {
        {"DBHelper", "MySQL", "Can not find class type: UMysqlDBHelper.TMysqlDBHelper"},
        {"TableCreator", "Informix", "Can not find class type: UInformixTableCreator.TInformixTableCreator"},
        {"DBLogonOption", "Sqlite", "Can not find class type: USqliteDBLogonOption.TSqliteDBLogonOption"},
    };
    for (const auto& c : missing) {
        try {
            TRttiUtil::CreateObject(GetKindClassName(c.kind, c.role));
            ADD_FAILURE() << c.role << " of " << c.kind << " was created";
        } catch (const ETabrelayError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
