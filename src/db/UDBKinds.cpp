/*
 * Holds the one table of served database kinds, each with a factory function per role: helper,
 * dictionary, table creator, logon settings and date format parser. Find normalises the given name
 * and compares it with each entry's name ignoring case. Of does the same but logs and raises when
 * no entry matches. The table is built on first use and lives until the program ends, so the
 * pointers and references handed out stay valid.
 */
#include "db/UDBKinds.h"

#include "db/UDBKind.h"
#include "db/oracle/UOracleDBDictionary.h"
#include "db/oracle/UOracleDBHelper.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/oracle/UOracleDateFormatParser.h"
#include "db/oracle/UOracleTableCreator.h"
#include "db/postgres/UPostgresDBDictionary.h"
#include "db/postgres/UPostgresDBHelper.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "db/postgres/UPostgresDateFormatParser.h"
#include "db/postgres/UPostgresTableCreator.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Each instantiation is a plain function that fits a TKind field and returns the new object as its
// role's base type.
template <class TBase, class TClass> std::unique_ptr<TBase> Make()
{
    return std::make_unique<TClass>();
}

} // namespace

const std::vector<TDBKinds::TKind>& TDBKinds::All()
{
    // A function-local static is initialised once, on the first call, and is thread-safe since
    // C++11.
    static const std::vector<TKind> kinds{
        {"Oracle", &Make<TDBHelper, TOracleDBHelper>, &Make<TDBDictionary, TOracleDBDictionary>,
         &Make<TTableCreator, TOracleTableCreator>, &Make<TDBLogonOption, TOracleDBLogonOption>,
         &Make<TDateFormatParser, TOracleDateFormatParser>},
        {"Postgres", &Make<TDBHelper, TPostgresDBHelper>, &Make<TDBDictionary, TPostgresDBDictionary>,
         &Make<TTableCreator, TPostgresTableCreator>, &Make<TDBLogonOption, TPostgresDBLogonOption>,
         &Make<TDateFormatParser, TPostgresDateFormatParser>},
    };
    return kinds;
}

const TDBKinds::TKind* TDBKinds::Find(const std::string& kindOrProviderName)
{
    // Normalising first lets "PostgreSQL" find "Postgres"; names that NormalizeKind leaves alone,
    // such as "oracle", still match because SameText ignores case.
    const std::string name = NormalizeKind(kindOrProviderName);
    for (const TKind& kind : All())
        if (SameText(kind.Name, name))
            return &kind;
    return nullptr;
}

const TDBKinds::TKind& TDBKinds::Of(const std::string& kindOrProviderName, const std::string& role)
{
    if (const TKind* kind = Find(kindOrProviderName))
        return *kind;
    // For example, kind "Access" with role "Helper" names "UAccessHelper.TAccessHelper"; the
    // message is logged before it is raised.
    const std::string message = "Can not find class type: " + GetKindClassName(kindOrProviderName, role);
    TLog::Global().Error(message);
    throw ETabrelayError(message);
}
