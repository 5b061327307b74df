#pragma once

#include <bitset>
#include <ctime>
#include <optional>
#include <string>

// The five time fields of a crontab entry (minute, hour, day of month,
// month, day of week): numbers, "*", ranges "a-b", steps "/n" and lists
// "a,b". Times are the machine's local time, as cron reads them.
class TCronSchedule {
public:
    // Raises EConvertError naming the field that is not understood.
    explicit TCronSchedule(const std::string& fields);

    // The first minute after `after` that the schedule matches; nullopt when
    // none comes within the next few years (such as 30 February).
    std::optional<std::time_t> NextRun(std::time_t after) const;

    const std::string& Fields() const { return FFields; }

private:
    bool DayMatches(const std::tm& t) const;

    std::string FFields;
    std::bitset<60> FMinutes;
    std::bitset<24> FHours;
    std::bitset<32> FDays;
    std::bitset<13> FMonths;
    std::bitset<8> FWeekdays;
    // cron's rule: with both day fields restricted, either one matching is enough.
    bool FAnyDay = false;
    bool FAnyWeekday = false;
};
