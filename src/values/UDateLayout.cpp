/*
 * Compiles a date format into one anchored, caseless regular expression and records, for each
 * field, the capturing group where it first appears. The constructor walks the upper-cased format
 * from left to right. Quoted text and stray characters become escaped literals, runs of blanks
 * become blank patterns, and format words become field groups. Read then matches a whole value,
 * and Begin and End map a field to the offsets of its group in that match. Only field groups
 * capture; day and zone words use non-capturing groups so the group numbers stay in step.
 */
#include "values/UDateLayout.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// One format word, the field it fills and the regex body that reads it. A body may contain only
// non-capturing groups, because any extra capture would shift the group numbers the constructor
// counts.
struct TToken {
    const char* Text;
    TDateField Field;
    const char* Pattern;
};

// Format words in the order they are tried at each position: longer words
// before the words they start with. The field patterns follow the
// components of the detection table.
constexpr const char* MonthWord = R"([^\d\s\-\\]+)";
constexpr const char* HourDigits = "2[0-4]|1[0-9]|0?[0-9]";
constexpr const char* Meridiem = R"([^\d\s]*)";
constexpr const char* Fraction = R"(\d{1,9})";
constexpr TToken Tokens[] = {
    {"YYYY", TDateField::Year, R"(\d{4})"},
    {"RRRR", TDateField::Year, R"(\d{4})"},
    {"YY", TDateField::ShortYear, R"(\d{2})"},
    {"RR", TDateField::ShortYear, R"(\d{2})"},
    {"MONTH", TDateField::MonthName, MonthWord},
    {"MON", TDateField::MonthName, MonthWord},
    {"MM", TDateField::Month, "1[0-2]|0?[0-9]"},
    {"MI", TDateField::Minute, "[0-5]?[0-9]"},
    {"MS", TDateField::Fraction, Fraction},
    {"DD", TDateField::Day, "[12][0-9]|3[01]|0?[0-9]"},
    {"HH24", TDateField::Hour, HourDigits},
    {"HH12", TDateField::Hour, HourDigits},
    {"HH", TDateField::Hour, HourDigits},
    {"SS", TDateField::Second, "[0-5]?[0-9]"},
    {"US", TDateField::Fraction, Fraction},
    {"A.M.", TDateField::Meridiem, Meridiem},
    {"P.M.", TDateField::Meridiem, Meridiem},
    {"AM", TDateField::Meridiem, Meridiem},
    {"PM", TDateField::Meridiem, Meridiem},
    {"TZR", TDateField::Zone, R"([+|-]?(?:2[0-4]|1[0-9]|0?[0-9]):?(?:[0-5]?[0-9])?)"},
};

// Day names are read and ignored; zone names are optional like the offset.
constexpr const char* DayWords[] = {"DAY", "DY"};
constexpr const char* ZoneWords[] = {"GMT", "UTC"};

bool At(std::string_view s, std::size_t i, std::string_view word)
{
    return s.substr(i, word.size()) == word;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Puts a backslash before every ASCII character that is not a letter or digit, so '.' or '('
// matches itself. Bytes from 0x80 up are copied bare so that a multi-byte character is not split
// by a backslash.
void AppendLiteral(std::string& pattern, char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (u < 0x80 && !alnum)
        pattern += '\\';
    pattern += c;
}

} // namespace

TDateLayout::TDateLayout(std::string_view format)
{
    const std::string f = UpperCase(format);
    int group = 0;
    std::string p = R"(^\s*)";
    // Wraps each body in its own group, which also keeps alternations such as the hour pattern
    // inside the field. A field that appears twice keeps the group number of its first appearance.
    auto field = [&](TDateField which, std::string_view body) {
        ++group;
        if (FGroups[Index(which)] == 0)
            FGroups[Index(which)] = group;
        p += '(';
        p += body;
        p += ')';
    };

    for (std::size_t i = 0; i < f.size();) {
        char c = f[i];
        if (c == '"') {
            // Quoted text is literal; `""` is an empty quote.
            std::size_t close = f.find('"', i + 1);
            if (close == std::string::npos)
                close = f.size();
            for (std::size_t k = i + 1; k < close; ++k)
                AppendLiteral(p, format[k]);
            i = close + 1;
            continue;
        }
        if (IsBlank(c)) {
            while (i < f.size() && IsBlank(f[i]))
                ++i;
            // Blanks before a zone are as optional as the zone itself.
            bool zoneNext = At(f, i, "TZR") || At(f, i, "GMT") || At(f, i, "UTC");
            // For "hh24:mi:ss TZR" the blank becomes \s*, so "12:00:00" still reads while the
            // optional zone group matches nothing.
            p += zoneNext ? R"(\s*)" : R"(\s+)";
            continue;
        }
        if (c == 'F') {
            std::size_t n = 0;
            while (i + n < f.size() && f[i + n] == 'F')
                ++n;
            std::string digits = R"(\d{)" + std::to_string(n) + "}";
            // Two F's followed by a digit 1-9 form one token: "FF3" gives \d{1,3} and consumes
            // three characters, while "FFF" gives exactly \d{3}.
            if (n == 2 && i + 2 < f.size() && f[i + 2] >= '1' && f[i + 2] <= '9') {
                // FF1 ... FF9: up to that many digits.
                digits = R"(\d{1,)" + std::string(1, f[i + 2]) + "}";
                ++n;
            }
            field(TDateField::Fraction, digits);
            i += n;
            continue;
        }
        bool done = false;
        for (const char* word : DayWords)
            if (!done && At(f, i, word)) {
                p += R"([^\d\s,.]+)";
                i += std::char_traits<char>::length(word);
                done = true;
            }
        // The first matching entry of Tokens wins, so "HH24" is taken before "HH" and "MONTH"
        // before "MON". A zone group gets a trailing '?' so that a value without an offset still
        // reads.
        for (const TToken& t : Tokens)
            if (!done && At(f, i, t.Text)) {
                if (t.Field == TDateField::Zone) {
                    field(t.Field, t.Pattern);
                    p += '?';
                } else {
                    field(t.Field, t.Pattern);
                }
                i += std::char_traits<char>::length(t.Text);
                done = true;
            }
        for (const char* word : ZoneWords)
            if (!done && At(f, i, word)) {
                p += std::string("(?:") + word + ")?";
                i += 3;
                done = true;
            }
        // A lone 'Z' is reached only after every word test fails, and it becomes an optional
        // literal.
        if (!done && c == 'Z') {
            p += "Z?";
            ++i;
            done = true;
        }
        if (!done)
            AppendLiteral(p, format[i++]);
    }
    p += R"(\s*$)";
    FPattern = p;
    try {
        FRegex = std::make_unique<TRegex>(FPattern, TRegex::roCaseless);
    } catch (const ETabrelayError&) {
        // A format that yields no pattern (stray bytes, too many fields)
        // simply reads no value.
        FRegex.reset();
        // Zeroing the groups makes Has report no field, matching a Read that always fails.
        FGroups.fill(0);
    }
}

bool TDateLayout::Read(std::string_view value, TRegex::TMatchData& match) const
{
    return FRegex && FRegex->Match(value, match);
}

std::size_t TDateLayout::Begin(const TRegex::TMatchData& match, TDateField field) const
{
    // Group 0 marks a field absent from the format. The function returns npos instead of the
    // whole-match offsets that group 0 would give.
    int g = FGroups[Index(field)];
    return g > 0 ? match.Begin(g) : std::string_view::npos;
}

std::size_t TDateLayout::End(const TRegex::TMatchData& match, TDateField field) const
{
    int g = FGroups[Index(field)];
    return g > 0 ? match.End(g) : std::string_view::npos;
}
