/*
 * Finds loggers by case-insensitive name, creating each on its first request.
 */
#include "log/ULog.h"

#include "util/UStrUtils.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

TLogger& TLog::GetLogger(std::string_view name)
{
    std::lock_guard guard(LoggingLock());
    // Held by unique_ptr, so returned references stay valid as the list grows; "global" finds
    // "Global".
    static std::vector<std::pair<std::string, std::unique_ptr<TLogger>>> loggers;
    for (auto& [n, logger] : loggers)
        if (SameText(n, name))
            return *logger;
    loggers.emplace_back(std::string(name), std::make_unique<TLogger>());
    return *loggers.back().second;
}

TLogger& TLog::Global()
{
    // Resolved once; later calls skip the lookup and the lock.
    static TLogger& global = GetLogger("Global");
    return global;
}
