/*
 * Chooses the logon dialog class by the normalized database kind, Oracle or Postgres, and builds
 * it over the factory's logon with the given role and parent. Any other kind raises ETabrelayError
 * naming the class it looked for.
 */
#include "ui/logon/ULogonFormFactory.h"

#include "db/UDBKind.h"
#include "db/UDBObjectFactory.h"
#include "ui/logon/UOracleLogonForm.h"
#include "ui/logon/UPostgresLogonForm.h"
#include "util/UExceptions.h"

std::unique_ptr<TDBLogonForm> GetLogonForm(TDBObjectFactory& factory, const std::string& role, QWidget* parent)
{
    const std::string kind = NormalizeKind(factory.GetDBKind());
    if (kind == "Oracle")
        return std::make_unique<TOracleLogonForm>(factory.GetLogon(), role, parent);
    if (kind == "Postgres")
        return std::make_unique<TPostgresLogonForm>(factory.GetLogon(), role, parent);
    throw ETabrelayError("Can not find class type: " + GetKindClassName(kind, "LogonForm"));
}
