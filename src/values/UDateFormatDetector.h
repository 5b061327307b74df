#pragma once

#include "values/URegex.h"

#include <string>
#include <string_view>
#include <vector>

// Names the layout of one date/time text by a generic format such as
// "yyyy-mm-dd hh24:mi:ss": the first pattern of an ordered table that
// matches the prepared text wins.
class TDateFormatDetector {
public:
    // A named piece the patterns are built from.
    struct TComponent {
        std::string Name;
        std::string Pattern;
    };
    // One row of the detection table.
    struct TEntry {
        std::string Format;
        std::string Pattern;
    };

    static constexpr std::string_view CannotDetect = "Cannot Detect";

    // The 14 named components, and the table in its order. Both are built
    // and compiled once per process and shared by every detector.
    static const std::vector<TComponent>& Components();
    static const std::vector<TEntry>& Table();

    TDateFormatDetector();

    // The generic format of the first matching pattern, or "Cannot Detect".
    const std::string& Detect(std::string_view value) const;
    // The row of the table that matches, or -1.
    int DetectIndex(std::string_view value) const;

    // Trimmed, upper-cased, then one level of double and of single quotes
    // removed: the text the patterns are matched against.
    static std::string Prepare(std::string_view value);

private:
    const std::vector<TRegex>& FRegexes;
    // Matching needs scratch space; a detector serves one thread.
    mutable TRegex::TMatchData FMatch;
};
