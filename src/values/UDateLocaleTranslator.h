#pragma once

#include "values/URegionalSettings.h"

#include <array>
#include <string>
#include <string_view>

// Turns the user's AM/PM designators and short month names inside a value
// into the English ones that date templates read.
class TDateLocaleTranslator {
public:
    explicit TDateLocaleTranslator(const TRegionalSettings& settings = TRegionalSettings::Current());

    // Case-sensitive substring tests; an empty designator or name never matches.
    bool HasLocalAmPm(std::string_view value) const;
    // The first AM designator becomes "AM", then the first PM designator "PM".
    std::string ReplaceLocalAmPm(std::string_view value) const;
    bool HasLocalMonthName(std::string_view value) const;
    // For months 1 to 12 in turn, the first local short name becomes the English one.
    std::string ReplaceLocalMonthNames(std::string_view value) const;

    // The month (1..12) a word names, without regard to ASCII case: an
    // English name or abbreviation (a word that starts with one, as "Sept"
    // or "januar" do), or a local short or long name; 0 for anything else.
    int MonthOfName(std::string_view word) const;
    // 1 for an AM and 2 for a PM designator (English or local, any ASCII
    // case, dots ignored as in "p.m."); 0 for an empty text; -1 otherwise.
    int MeridiemOf(std::string_view text) const;

    const std::string& LocalAm() const { return FAm; }
    const std::string& LocalPm() const { return FPm; }
    const std::array<std::string, 12>& LocalMonthNames() const { return FLocalMonths; }
    static const std::array<std::string, 12>& EnglishMonthNames();

private:
    std::string FAm;
    std::string FPm;
    std::array<std::string, 12> FLocalMonths;
    std::array<std::string, 12> FLocalLongMonths;
};
