/*
 * Builds the date-format detection table once per process: each template's brace names are
 * expanded into regular-expression text from the piece list, and the expanded patterns are
 * compiled into a second vector kept index for index with the table rows. Every
 * TDateFormatDetector refers to that shared compiled vector and owns only its match scratch data.
 * Detection prepares the text (trimmed, upper-cased, dequoted), tries each row in table order and
 * reports the first row that matches, by index or by generic format name, with "Cannot Detect"
 * when none does.
 */
#include "values/UDateFormatDetector.h"

#include "util/UStrUtils.h"
#include "values/UValueText.h"

namespace {

// Pieces named in braces in the templates below. The first 14 are the
// components the parser names; WS, AMPM and TZ are shorthands for pieces
// that recur.
const std::vector<TDateFormatDetector::TComponent>& AllPieces()
{
    // Each piece but WS and TZ is one capture group; TZ holds two (hour, then an optional minute)
    // and WS none. MONTH_W_REG and AMPM accept any run without digits or blanks (MONTH_W_REG also
    // without '-' and '\'), even an empty one, so names are not checked here: "JAN 5 2024 3:05"
    // matches the "mon dd yyyy hh:miAM" row with an empty AMPM.
    static const std::vector<TDateFormatDetector::TComponent> pieces = {
        {"YEAR_4_REG", R"((\d{4}))"},
        {"YEAR_2_REG", R"((\d{2}))"},
        {"MONTH_D_REG", R"((1[0-2]|0?[0-9]))"},
        {"MONTH_D_2_REG", R"((1[0-2]|0[0-9]))"},
        {"MONTH_W_REG", R"(([^\d\s\-\\]*))"},
        {"DAY_REG", R"(([1|2][0-9]|3[0-1]|0?[0-9]))"},
        {"DAY_2_REG", R"(([1|2][0-9]|3[0-1]|0[0-9]))"},
        {"HOUR_REG", R"((2[0-4]|1[0-9]|0?[0-9]))"},
        {"MINUTE_REG", R"(([0-5]?[0-9]))"},
        {"SECOND_REG", R"((0?[0-9]|[1-5][0-9]))"},
        {"F3_REG", R"((\d{3}))"},
        {"F6_REG", R"((\d{6}))"},
        {"F7_REG", R"((\d{7}))"},
        {"F9_REG", R"((\d{9}))"},
        {"WS", R"(\s+)"},
        {"AMPM", R"(([^\d\s]*))"},
        {"TZ", R"([+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?)"},
    };
    return pieces;
}

// Components() exposes only the first ComponentCount entries of AllPieces, so the parser-named
// pieces must stay at the front of that list and this count must track them.
constexpr int ComponentCount = 14;

// The detection table in its order (order decides). Braces name pieces;
// everything else is literal pattern text.
struct TTemplate {
    // The generic format name; Detect returns this text for a match.
    const char* Format;
    // Template text, expanded before compiling. The anchors at both ends make a row reject partial
    // matches; the ISODate row anchors only the start, so prepared text beginning with ISODATE
    // matches it whenever no earlier row did.
    const char* Pattern;
};
// Order decides when several rows match: "201201" fits "yymmdd" (20, 12, 01) before reaching
// "yyyymm", while "202401" fails "yymmdd" because 24 is no month and ends on "yyyymm". The Excel
// rows come last, so a bare number of up to five digits such as "45306" is read as a serial date
// only because no earlier row takes it, and eight digits such as "20240115" stop at "yyyymmdd".
constexpr TTemplate Templates[] = {
    {"dd/mon/yyyy:hh24:mi:ss TZR",
     R"(^{DAY_REG}/{MONTH_W_REG}/{YEAR_4_REG}:{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{TZ}$)"},
    {"mon dd yyyy hh:miAM", R"(^{MONTH_W_REG}{WS}{DAY_REG}{WS}{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}{AMPM}$)"},
    {"mm/dd/yyyy", R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}$)"},
    {"yyyy.mm.dd", R"(^{YEAR_4_REG}\.{MONTH_D_REG}\.{DAY_REG}$)"},
    {"dd/mm/yyyy", R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}$)"},
    {"dd.mm.yyyy", R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}$)"},
    {"dd-mm-yyyy", R"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_4_REG}$)"},
    {"dd mon yyyy", R"(^{DAY_REG}{WS}{MONTH_W_REG}{WS}{YEAR_4_REG}$)"},
    {"mon dd, yyyy", R"(^{MONTH_W_REG}{WS}{DAY_REG},{WS}{YEAR_4_REG}$)"},
    {"hh24:mi:ss", R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"mon dd yyyy hh:mi:ss:fffAM",
     R"(^{MONTH_W_REG}{WS}{DAY_REG}{WS}{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}{AMPM}$)"},
    {"mm-dd-yyyy", R"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_4_REG}$)"},
    {"yyyy/mm/dd", R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}$)"},
    {"yyyymmdd", R"(^(19|20){YEAR_2_REG}{MONTH_D_2_REG}{DAY_2_REG}$)"},
    {"yyyymmddhh24miss", R"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}{HOUR_REG}{MINUTE_REG}{SECOND_REG}$)"},
    {"dd mon yyyy hh24:mi:ss:fff",
     R"(^{DAY_REG}{WS}{MONTH_W_REG}{WS}{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)"},
    {"hh24:mi:ss:fff", R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)"},
    {"hh24:mi:ss AM", R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{AMPM}$)"},
    {"yyyy-mm-dd hh24:mi:ss", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy-mm-dd hh24:mi", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}$)"},
    {"yyyymmdd hh24:mi:ss", R"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.f",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.(\d)$)"},
    {"yyyy-mm-dd hh24:mi:ss.ff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{YEAR_2_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    {"yyyy-mm-ddThh24:mi:ss.fff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    // The two dots after the year and the month are unescaped: any character.
    {"yyyy.mm.dd hh24:mi:ss.fff",
     R"(^{YEAR_4_REG}.{MONTH_D_REG}.{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    {"yyyy mm dd hh24:mi:ss",
     R"(^{YEAR_4_REG}{WS}{MONTH_D_REG}{WS}{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"mm/dd/yy", R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}$)"},
    {"yy.mm.dd", R"(^{YEAR_2_REG}\.{MONTH_D_REG}\.{DAY_REG}$)"},
    {"dd/mm/yy", R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_2_REG}$)"},
    {"dd.mm.yy", R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_2_REG}$)"},
    {"dd-mm-yy", R"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_2_REG}$)"},
    {"dd mon yy", R"(^{DAY_REG}{WS}{MONTH_W_REG}{WS}{YEAR_2_REG}$)"},
    {"mon dd, yy", R"(^{MONTH_W_REG}{WS}{DAY_REG},{WS}{YEAR_2_REG}$)"},
    {"mm-dd-yy", R"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_2_REG}$)"},
    {"yy/mm/dd", R"(^{YEAR_2_REG}/{MONTH_D_REG}/{DAY_REG}$)"},
    {"yymmdd", R"(^{YEAR_2_REG}{MONTH_D_2_REG}{DAY_2_REG}$)"},
    {"yyyymm", R"(^{YEAR_4_REG}{MONTH_D_2_REG}$)"},
    {"yyyy-mm", R"(^{YEAR_4_REG}-{MONTH_D_2_REG}$)"},
    {"mm/dd/yy hh:mi:ss AM",
     R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{AMPM}$)"},
    {"yyyy-mm-dd", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}$)"},
    {"dd/mm/yyyy hh24:mi:ss", R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"mm.dd.yyyy hh24.mi.ss", R"(^{MONTH_D_REG}\.{DAY_REG}\.{YEAR_4_REG}{WS}{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}$)"},
    {"yyyy/mm/dd hh24:mi", R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}$)"},
    {"dd/mm/yyyy hh24:mi", R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}$)"},
    {"dd-mon-yy", R"(^{DAY_REG}-{MONTH_W_REG}-{YEAR_2_REG}$)"},
    {"yyyy/mm/dd AM hh:mi:ss",
     R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}{WS}{AMPM}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy-mm-dd AM hh:mi:ss",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{AMPM}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy-mm-dd-hh24.mi.ss.ffffff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}-{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}\.{F6_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.ffffff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffffff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F9_REG}$)"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff TZR",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}{WS}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ss.ffffffTZR",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}{TZ}$)"},
    {"dy, dd mon yyyy", R"(^\w{3},{WS}{DAY_REG}{WS}{MONTH_W_REG}{WS}{YEAR_4_REG}$)"},
    {"dy, dd mon yyyy hh24:mi:ss TZR",
     R"(^\w{3},{WS}{DAY_REG}{WS}{MONTH_W_REG}{WS}{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{TZ}$)"},
    {"dy mon dd yyyy hh24:mi:ss GMTTZR",
     R"(^\w{3}{WS}{MONTH_W_REG}{WS}{DAY_REG}{WS}{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}(GMT){TZ}$)"},
    {"dy mon dd hh24:mi:ss TZR yyyy",
     R"(^\w{3}{WS}{MONTH_W_REG}{WS}{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{TZ}{WS}{YEAR_4_REG}$)"},
    {"ISODate", R"(^ISODATE)"},
    {"yyyy-mm-dd hh24:mi:ssTZR",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ssZ", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)"},
    {"yyyy-mm-ddThh24:mi:ssZ", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.fffZ",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffffZ",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}Z$)"},
    {"yyyy-mm-ddThh24:mi:ss.ffffff",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)"},
    {"yyyy-mm-ddThh24:mi:ss", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy-mm-ddThh24:mi:ssTZR", R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ}$)"},
    {"yyyy-mm-ddThh24:mi:ss.fffTZR",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}{TZ}$)"},
    {"dd.mm.yyyy.", R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.$)"},
    {"dd.mm.yyyy. hh24:mi:ss", R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"dd.mm.yyyy hh24:mi:ss", R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy/mm/dd hh24:mi:ss", R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"mm/dd/yy hh24:mi:ss", R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    // The pattern reads the year first although the name says day first.
    {"dd-mm-yy hh24:mi", R"(^{YEAR_2_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}$)"},
    {"mm/dd/yyyy hh:mi:ss AM",
     R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{AMPM}$)"},
    {"dd/mm/yyyy hh:mi:ss AM",
     R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}{AMPM}$)"},
    {"mm/dd/yy hh:mi AM", R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}{WS}{HOUR_REG}:{MINUTE_REG}{WS}{AMPM}$)"},
    {"dd/mm/yyyy hh24.mi", R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}{WS}{HOUR_REG}\.{MINUTE_REG}$)"},
    {"yyyy_mm_dd_hh24:mi:ss", R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}_{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy_mm_dd hh24:mi:ss", R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy_mm_dd hh24_mi_ss", R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}{WS}{HOUR_REG}_{MINUTE_REG}_{SECOND_REG}$)"},
    {"yyyy:mm:dd", R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}$)"},
    {"yyyy:mm:dd hh24:mi:ss", R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {"yyyy:mm:dd hh24:mi:ssTZR",
     R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ}$)"},
    {"yyyy-mm-dd hh24:mi:ss UTC",
     R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}{WS}{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{WS}(UTC)$)"},
    {"Excel Time", R"(^0\.(\d*)$)"},
    {"Excel Date", R"(^(\d{1,5})$)"},
    {"Excel DateTime", R"(^(\d{1,5})\.(\d*)$)"},
};

// Replaces each {NAME} by its piece's pattern text.
std::string Expand(std::string_view tmpl)
{
    // Copies the template a character at a time; at a '{' the text up to the next '}' is looked up
    // as a piece name.
    std::string r;
    for (std::size_t i = 0; i < tmpl.size();) {
        std::size_t close = tmpl[i] == '{' ? tmpl.find('}', i) : std::string_view::npos;
        const TDateFormatDetector::TComponent* piece = nullptr;
        // A brace pair that names no piece, such as the counts in \d{3} or \d{1,5}, is not
        // replaced: only the '{' is copied and the scan resumes at the next character, so the
        // count passes through unchanged.
        if (close != std::string_view::npos) {
            std::string_view name = tmpl.substr(i + 1, close - i - 1);
            // Names in the piece list are unique, so at most one piece matches.
            for (const auto& p : AllPieces())
                if (p.Name == name)
                    piece = &p;
        }
        if (piece) {
            // The appended piece text is not scanned again, so braces inside it, as in (\d{4}),
            // are never taken as names; "^{YEAR_4_REG}-" becomes "^(\d{4})-".
            r += piece->Pattern;
            i = close + 1;
        } else {
            r += tmpl[i++];
        }
    }
    return r;
}

// Entries[i] and Regexes[i] describe the same table row; the index DetectIndex finds among the
// regexes picks the entry.
struct TCompiledTable {
    std::vector<TDateFormatDetector::TEntry> Entries;
    std::vector<TRegex> Regexes;
};

const TCompiledTable& Compiled()
{
    // Built on first call; a function-local static is initialized once even with concurrent
    // callers, and every detector shares the result.
    static const TCompiledTable table = [] {
        TCompiledTable t;
        for (const TTemplate& tmpl : Templates) {
            t.Entries.push_back({tmpl.Format, Expand(tmpl.Pattern)});
            // Compiled from the expanded pattern just stored, so both vectors grow together.
            t.Regexes.emplace_back(t.Entries.back().Pattern);
        }
        return t;
    }();
    return table;
}

const std::string& CannotDetectText()
{
    // A string with static lifetime, so Detect can return a reference in the no-match case too.
    static const std::string text(TDateFormatDetector::CannotDetect);
    return text;
}

} // namespace

const std::vector<TDateFormatDetector::TComponent>& TDateFormatDetector::Components()
{
    // Copies the first ComponentCount pieces, leaving out WS, AMPM and TZ.
    static const std::vector<TComponent> components(AllPieces().begin(), AllPieces().begin() + ComponentCount);
    return components;
}

const std::vector<TDateFormatDetector::TEntry>& TDateFormatDetector::Table()
{
    return Compiled().Entries;
}

// Binds to the shared compiled regexes, so constructing a detector compiles nothing.
TDateFormatDetector::TDateFormatDetector() : FRegexes(Compiled().Regexes) {}

std::string TDateFormatDetector::Prepare(std::string_view value)
{
    // Upper-casing lets lower-case input such as "2024-01-15t10:00:00z" match the rows written
    // with T and Z, and month names or AM/PM match in any case. Double quotes are stripped before
    // single ones.
    return DequoteText(DequoteText(UpperCase(Trim(value)), '"'), '\'');
}

int TDateFormatDetector::DetectIndex(std::string_view value) const
{
    // Prepared once, then matched against each row in table order; the first match returns its
    // index.
    const std::string text = Prepare(value);
    for (std::size_t i = 0; i < FRegexes.size(); ++i)
        if (FRegexes[i].Match(text, FMatch))
            return static_cast<int>(i);
    return -1;
}

const std::string& TDateFormatDetector::Detect(std::string_view value) const
{
    int i = DetectIndex(value);
    // The no-match text is the mixed-case "Cannot Detect"; the parser also uses an upper-case
    // spelling and compares the two ignoring case.
    return i < 0 ? CannotDetectText() : Compiled().Entries[static_cast<std::size_t>(i)].Format;
}
