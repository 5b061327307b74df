#pragma once

#include "values/URegex.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The parts of a date/time value a layout can take apart.
enum class TDateField { Year, ShortYear, Month, MonthName, Day, Hour, Minute, Second, Fraction, Meridiem, Zone };

// A date format (generic, as "yyyy-mm-dd hh24:mi:ss TZR", or a template such
// as `YYYY-MM-DD"T"HH24:MI:SS.MS`) turned into a pattern of its own that
// finds each part of a value: where its time-zone offset lies, or what its
// year, month and day are. The zone is optional, so a value without one
// still reads and has nothing to cut. Compiled once per format.
class TDateLayout {
public:
    static constexpr std::size_t FieldCount = 11;

    explicit TDateLayout(std::string_view format);

    // False for a format the pattern could not be built from; such a layout
    // reads nothing.
    bool IsValid() const { return FRegex != nullptr; }
    bool Has(TDateField field) const { return FGroups[Index(field)] > 0; }
    const std::string& Pattern() const { return FPattern; }

    // True when the whole value (blanks around it allowed) has this layout.
    bool Read(std::string_view value, TRegex::TMatchData& match) const;
    // After a successful Read: where a field lies in the value; npos for
    // both when it took no part.
    std::size_t Begin(const TRegex::TMatchData& match, TDateField field) const;
    std::size_t End(const TRegex::TMatchData& match, TDateField field) const;

private:
    static std::size_t Index(TDateField f) { return static_cast<std::size_t>(f); }

    std::string FPattern;
    std::unique_ptr<TRegex> FRegex;
    // Capturing group of each field; 0 when the format has no such field.
    std::array<int, FieldCount> FGroups{};
};
