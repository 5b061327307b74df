#pragma once

#include <memory>
#include <string>
#include <vector>

class TDBDictionary;
class TDBHelper;
class TDBLogonOption;
class TDateFormatParser;
class TTableCreator;

// The database kinds this program serves and the class each brings for
// every role, in one table: a new kind is one entry here (and its writer in
// the engine's convert factory).
class TDBKinds {
public:
    struct TKind {
        // As NormalizeKind gives it: "Oracle", "Postgres".
        std::string Name;
        std::unique_ptr<TDBHelper> (*NewHelper)();
        // Not yet bound to a connection.
        std::unique_ptr<TDBDictionary> (*NewDictionary)();
        // Not yet bound to an SQL executor.
        std::unique_ptr<TTableCreator> (*NewTableCreator)();
        std::unique_ptr<TDBLogonOption> (*NewLogonOption)();
        std::unique_ptr<TDateFormatParser> (*NewDateFormatParser)();
    };

    static const std::vector<TKind>& All();
    // The kind of a kind's name or of a connection's provider name
    // ("PostgreSQL"), letter case ignored; null for a kind this program
    // does not serve.
    static const TKind* Find(const std::string& kindOrProviderName);
    // The same for creating the class of `role`; an unknown kind raises
    // ETabrelayError "Can not find class type: " + the role's class name
    // (GetKindClassName), as users have always been told.
    static const TKind& Of(const std::string& kindOrProviderName, const std::string& role);
};
