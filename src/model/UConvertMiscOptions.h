#pragma once

#include "model/UDataConvertModel.h"

#include <chrono>
#include <cstdint>
#include <string>

class TSessionFileReader;

// The failed rows a unit tolerates and the file that receives the run log.
class TConvertMiscOptions : public TDataConvertModel {
public:
    static constexpr int DefaultErrorsToAllow = 50;

    // Failed rows allowed per unit; 0 or less means no limit.
    int ErrorsToAllow = DefaultErrorsToAllow;
    // The run log of the window run; empty for none.
    std::string LogFile;

    // True when `failedRows` passes the limit and the unit must stop.
    bool ErrorLimitPassed(std::int64_t failedRows) const;
    // What the rows-and-errors page proposes: AppDataFolder("Tabrelay") +
    // the local date "yyyymmdd" of `now` + ".log".
    static std::string DefaultLogFile(std::chrono::system_clock::time_point now);

    std::string ClassName() const override { return "TConvertMiscOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
};
