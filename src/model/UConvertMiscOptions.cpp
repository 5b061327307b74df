/*
 * Holds the failed-row limit for each unit and the run log path. It proposes a dated default log
 * name and saves, loads and compares both values under the keys ErrorsToAllow and LogFile.
 */
#include "model/UConvertMiscOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UUserFolders.h"

#include <ctime>

bool TConvertMiscOptions::ErrorLimitPassed(std::int64_t failedRows) const
{
    // A limit of 0 or less never stops a unit. With the default of 50, 50 failed rows pass and the
    // 51st stops the unit.
    return ErrorsToAllow > 0 && failedRows > ErrorsToAllow;
}

std::string TConvertMiscOptions::DefaultLogFile(std::chrono::system_clock::time_point now)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&t, &local);
    // Eight date digits and the closing NUL fit well within 16 bytes.
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    return AppDataFolder("Tabrelay") + date + ".log";
}

void TConvertMiscOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteInteger("ErrorsToAllow", ErrorsToAllow);
    w.WriteString("LogFile", LogFile);
    w.Commit();
}

void TConvertMiscOptions::LoadFromFile(const TSessionFileReader& r)
{
    ErrorsToAllow = r.ReadInt("ErrorsToAllow", DefaultErrorsToAllow);
    LogFile = r.ReadString("LogFile");
}

bool TConvertMiscOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TConvertMiscOptions*>(&other);
    return o && ErrorsToAllow == o->ErrorsToAllow && LogFile == o->LogFile;
}
