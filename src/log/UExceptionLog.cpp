#include "log/UExceptionLog.h"

#include "util/UUserFolders.h"

std::string ExceptionLogPath(const std::string& name)
{
    return AppDataFolder(name) + "exception.log";
}
