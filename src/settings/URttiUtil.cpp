#include "settings/URttiUtil.h"

#include "log/ULog.h"
#include "util/UStrUtils.h"

#include <map>

namespace {

// Keyed by the lower-cased name: names are found without regard to case,
// as kind names in stored files may be written either way.
std::map<std::string, TRttiUtil::TFactory>& Classes()
{
    static std::map<std::string, TRttiUtil::TFactory> classes;
    return classes;
}

} // namespace

void TRttiUtil::RegisterClass(const std::string& qualifiedName, TFactory factory)
{
    Classes()[LowerCase(qualifiedName)] = std::move(factory);
}

bool TRttiUtil::IsRegistered(const std::string& qualifiedName)
{
    return Classes().contains(LowerCase(qualifiedName));
}

std::unique_ptr<TObject> TRttiUtil::CreateObject(const std::string& qualifiedName)
{
    auto it = Classes().find(LowerCase(qualifiedName));
    if (it == Classes().end()) {
        std::string message = "Can not find class type: " + qualifiedName;
        TLog::Global().Error(message);
        throw ETabrelayError(message);
    }
    return it->second();
}
