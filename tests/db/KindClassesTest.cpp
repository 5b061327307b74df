// The classes each database kind brings for a role, as the factories create
// them from the table of kinds.
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBKinds.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UUniDBWriter.h"
#include "util/UExceptions.h"
#include "values/UDateFormatParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// The class of a kind's role, through the function that the program uses.
const std::map<std::string, std::function<std::string(const std::string&)>>& Roles()
{
    // Maps each role to a function that builds that role's object for a kind through the program's
    // own factory call and returns its ClassName. Being a function-local static, the map is built
    // once, on the first call.
    static const std::map<std::string, std::function<std::string(const std::string&)>> roles{
        {"DBHelper", [](const std::string& kind) { return NewDBHelper(kind)->ClassName(); }},
        {"DBDictionary",
         [](const std::string& kind) {
             // The dictionary and the writer are created from a TConnection of the given kind, so
             // these roles are listed in the table below with a provider name such as PostgreSQL.
             TConnection connection(kind);
             return TDBObjectFactory::NewDictionary(connection)->ClassName();
         }},
        {"TableCreator", [](const std::string& kind) { return TDBObjectFactory::NewTableCreator(kind)->ClassName(); }},
        {"DBLogonOption", [](const std::string& kind) { return TDBObjectFactory::NewLogonOption(kind)->ClassName(); }},
        {"DateFormatParser",
         [](const std::string& kind) {
             // TDBKinds::Of looks up the kind's entry for the named role, and the parser is
             // created from that entry.
             return TDBKinds::Of(kind, "DateFormatParser").NewDateFormatParser()->ClassName();
         }},
        {"Writer",
         [](const std::string& kind) {
             TConnection connection(kind);
             TDBConvertObjectFactory factory;
             factory.SetConnection(&connection);
             return factory.NewWriter()->ClassName();
         }},
    };
    return roles;
}

} // namespace

TEST(KindClasses, EachRoleIsCreatedPerKind)
{
    // RegisterUniProviders runs before any TConnection is built from a provider name.
    RegisterUniProviders();
    const struct {
        const char* role;
        const char* kind; // a kind, or a connection's provider name
        const char* className;
    } cases[] = {
        {"DBHelper", "Oracle", "TOracleDBHelper"},
        {"DBHelper", "Postgres", "TPostgresDBHelper"},
        {"DBHelper", "PostgreSQL", "TPostgresDBHelper"},
        {"DBHelper", "ORACLE", "TOracleDBHelper"}, // letter case ignored
        {"DBDictionary", "Oracle", "TOracleDBDictionary"},
        {"DBDictionary", "PostgreSQL", "TPostgresDBDictionary"},
        {"TableCreator", "Oracle", "TOracleTableCreator"},
        {"TableCreator", "PostgreSQL", "TPostgresTableCreator"},
        {"DBLogonOption", "Oracle", "TOracleDBLogonOption"},
        {"DBLogonOption", "Postgres", "TPostgresDBLogonOption"},
        {"DateFormatParser", "Oracle", "TOracleDateFormatParser"},
        {"DateFormatParser", "Postgres", "TPostgresDateFormatParser"},
        {"Writer", "Oracle", "TOracleWriter"},
        {"Writer", "PostgreSQL", "TPostgresWriter"},
    };
    // Roles().at throws std::out_of_range for a role missing from the map, so a misspelled role in
    // this table fails the test.
    for (const auto& c : cases)
        EXPECT_EQ(Roles().at(c.role)(c.kind), c.className) << c.role << " of " << c.kind;
}

TEST(KindClasses, AKindThatIsNotServedIsRefusedByTheRolesClassName)
{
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
            // For a kind that does not serve the role, the factory throws ETabrelayError naming
            // the unit and class it looked for; for example, DBHelper of MySQL asks for
            // UMysqlDBHelper.TMysqlDBHelper.
            Roles().at(c.role)(c.kind);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining rows are still checked.
            ADD_FAILURE() << c.role << " of " << c.kind << " was created";
        } catch (const ETabrelayError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // MySQL is not in the table of kinds at all, so Find returns null instead of throwing.
    EXPECT_EQ(TDBKinds::Find("MySQL"), nullptr);
}
