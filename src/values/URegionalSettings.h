#pragma once

#include <array>
#include <string>

// Which part of a numeric date comes first in the user's short date layout.
enum class TDateOrder { MDY, DMY, YMD };

// The user's regional settings that value parsing depends on. Data is never
// read or written through the C library's global locale: objects take what
// they need from one of these when they are created, so tests can inject
// settings without installed locales.
class TRegionalSettings {
public:
    std::string DecimalSeparator = ".";
    std::string ThousandSeparator;
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    // Sunday first, as the C library counts.
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    TDateOrder DateOrder = TDateOrder::MDY;

    // A default-constructed object holds the data of the "C" locale.
    TRegionalSettings() = default;

    // The settings of a named locale ("" reads the environment), taken from
    // the C library's locale data as UTF-8; the "C" data when it is missing.
    static TRegionalSettings FromLocale(const char* name);

    // The process-wide settings, from the user's locale on first use.
    static const TRegionalSettings& Current();
    // Replaces the process-wide settings; objects created later see them.
    static void SetCurrent(const TRegionalSettings& settings);

    bool operator==(const TRegionalSettings&) const = default;
};
