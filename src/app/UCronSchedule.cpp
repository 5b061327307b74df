/*
 * Parses a five-field cron expression into bitsets and finds its next run time. The constructor
 * turns each field into a bit per allowed value, and keeps whether the day-of-month and
 * day-of-week fields began with "*". NextRun walks local calendar time forward from the minute
 * after its argument, skipping whole months, days and hours. DayMatches applies cron's rule for
 * combining the two day fields.
 */
#include "app/UCronSchedule.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <sstream>
#include <vector>

namespace {

// The inclusive range of a field, with the name used in error messages.
struct TFieldRange {
    const char* Name;
    int Low;
    int High;
};

constexpr TFieldRange Ranges[] = {
    {"minute", 0, 59}, {"hour", 0, 23}, {"day of month", 1, 31}, {"month", 1, 12}, {"day of week", 0, 7}};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline drops a trailing empty piece, so it is added back: "1," yields {"1", ""}.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

int Number(const std::string& text, const TFieldRange& range)
{
    // Only plain digits are parsed, so signs, blanks and other characters are refused with the
    // range message.
    const auto value = text.find_first_not_of("0123456789") == std::string::npos ? TryStrToInt(text) : std::nullopt;
    if (!value || *value < range.Low || *value > range.High)
        throw EConvertError("The " + std::string(range.Name) + " field of the schedule takes numbers from " +
                            std::to_string(range.Low) + " to " + std::to_string(range.High) + ", not \"" + text +
                            "\".");
    return static_cast<int>(*value);
}

// The values one field allows, as bits; `star` tells whether it was "*".
std::vector<bool> FieldValues(const std::string& field, const TFieldRange& range, bool& star)
{
    std::vector<bool> values(static_cast<std::size_t>(range.High) + 1);
    // As cron does: a field starting with "*" counts as unrestricted.
    star = !field.empty() && field[0] == '*';
    for (const std::string& item : Split(field, ',')) {
        const std::size_t slash = item.find('/');
        const std::string span = item.substr(0, slash);
        // The step's range is 1 to the field's upper bound, so a step of 0 is refused and the loop
        // below always moves forward.
        const int step = slash == std::string::npos ? 1 : Number(item.substr(slash + 1), {range.Name, 1, range.High});
        int low = range.Low, high = range.High;
        if (span != "*") {
            const std::size_t dash = span.find('-');
            low = Number(span.substr(0, dash), range);
            // A lone value with a step runs to the top of the field. In minutes, "5/10" gives 5,
            // 15, 25, 35, 45, 55, while "5" alone gives only 5.
            high = dash == std::string::npos ? (slash == std::string::npos ? low : range.High)
                                             : Number(span.substr(dash + 1), range);
            if (high < low)
                throw EConvertError("The " + std::string(range.Name) + " range \"" + span + "\" runs backwards.");
        }
        for (int v = low; v <= high; v += step)
            values[static_cast<std::size_t>(v)] = true;
    }
    return values;
}

template <std::size_t N> std::bitset<N> Bits(const std::vector<bool>& values)
{
    std::bitset<N> bits;
    for (std::size_t i = 0; i < values.size() && i < N; ++i)
        bits[i] = values[i];
    return bits;
}

} // namespace

TCronSchedule::TCronSchedule(const std::string& fields) : FFields(Trim(fields))
{
    std::vector<std::string> parts;
    std::istringstream in(FFields);
    for (std::string part; in >> part;)
        parts.push_back(part);
    // Any run of whitespace separates fields, so "0  3 * * 1" parses as five fields.
    if (parts.size() != 5)
        throw EConvertError("A schedule has five fields (minute, hour, day of month, month, day of week), not \"" +
                            FFields + "\".");
    // Whether the minute, hour and month fields were "*" is not used. Only the two day fields keep
    // their flag.
    bool star = false;
    FMinutes = Bits<60>(FieldValues(parts[0], Ranges[0], star));
    FHours = Bits<24>(FieldValues(parts[1], Ranges[1], star));
    // Sizes are the field's top value plus one, so days and months index directly by value (1–31,
    // tm_mon + 1), and their index 0 is unused.
    FDays = Bits<32>(FieldValues(parts[2], Ranges[2], FAnyDay));
    FMonths = Bits<13>(FieldValues(parts[3], Ranges[3], star));
    std::vector<bool> weekdays = FieldValues(parts[4], Ranges[4], FAnyWeekday);
    // 7 is another name for Sunday.
    weekdays[0] = weekdays[0] || weekdays[7];
    FWeekdays = Bits<8>(weekdays);
}

bool TCronSchedule::DayMatches(const std::tm& t) const
{
    const bool day = FDays[static_cast<std::size_t>(t.tm_mday)];
    const bool weekday = FWeekdays[static_cast<std::size_t>(t.tm_wday)];
    // When either day field begins with "*", both must match. Since the starred field allows every
    // value, this is just the other field. When both are restricted, either one suffices: "0 0 1 *
    // 1" runs on the 1st and on every Monday.
    if (FAnyDay || FAnyWeekday)
        return day && weekday;
    return day || weekday;
}

std::optional<std::time_t> TCronSchedule::NextRun(std::time_t after) const
{
    std::tm t{};
    // Seconds are dropped and one minute is added, so the result is always strictly after `after`,
    // even when `after` itself matches.
    localtime_r(&after, &t);
    t.tm_sec = 0;
    ++t.tm_min;
    // Skips whole months, days and hours that cannot match, so a few
    // hundred steps cover a year.
    const int lastYear = t.tm_year + 8;
    for (;;) {
        // -1 lets mktime pick the daylight-saving state. mktime also carries overflowed fields
        // over (for example minute 60 into the next hour, day 32 into the next month) and fills
        // tm_wday for DayMatches.
        t.tm_isdst = -1;
        const std::time_t candidate = std::mktime(&t);
        if (t.tm_year > lastYear)
            return std::nullopt;
        if (!FMonths[static_cast<std::size_t>(t.tm_mon) + 1]) {
            ++t.tm_mon;
            t.tm_mday = 1;
            t.tm_hour = t.tm_min = 0;
        } else if (!DayMatches(t)) {
            ++t.tm_mday;
            t.tm_hour = t.tm_min = 0;
        } else if (!FHours[static_cast<std::size_t>(t.tm_hour)]) {
            ++t.tm_hour;
            t.tm_min = 0;
        } else if (!FMinutes[static_cast<std::size_t>(t.tm_min)]) {
            ++t.tm_min;
        } else {
            return candidate;
        }
    }
}
