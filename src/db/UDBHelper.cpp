/*
 * Gives the base dialect helper its default SQL text: names stay bare, strings get single quotes
 * with inner quotes doubled, and select expressions are just the quoted column. A derived helper
 * changes all of this by overriding QuoteName and its companions, because GetQualifiedName,
 * JoinQuotedNames and BuildUpsertParts all route through them. QuoteIdentifier and the Stored
 * functions always use double quotes, whatever the dialect. Free functions around the helper turn
 * column names into parameter names and fields into fixed date text. Others expand date macros,
 * format elapsed and remaining times, and recognise null-like texts.
 */
#include "db/UDBHelper.h"

#include "dac/UField.h"
#include "dac/USqlLexer.h"
#include "db/UDBKind.h"
#include "db/UDBKinds.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/UValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The base dialect leaves names bare, and every name-building method here calls this, so one
// override changes quoting in all of them.
std::string TDBHelper::QuoteName(const std::string& name) const
{
    return name;
}

// Doubles each single quote, so O'Hara becomes O''Hara.
std::string TDBHelper::EscapeString(const std::string& text) const
{
    std::string r;
    r.reserve(text.size() + 8);
    for (char c : text) {
        r += c;
        if (c == '\'')
            r += '\'';
    }
    return r;
}

std::string TDBHelper::QuoteString(const std::string& text) const
{
    return "'" + EscapeString(text) + "'";
}

// Only a helper whose NeedsStringToDateFunction is true must override this; any other helper gets
// empty text.
std::string TDBHelper::GetStringToDateFunction(TFieldType /*fieldType*/) const
{
    if (NeedsStringToDateFunction())
        throw ETabrelayError("Class: " + ClassName() + " Should implement GetStringToDateFunction");
    return {};
}

std::string TDBHelper::GetDateSelectExpr(const std::string& column, const std::string& /*format*/) const
{
    return QuoteName(column);
}

std::string TDBHelper::GetNumberSelectExpr(const std::string& column, const std::string& /*format*/) const
{
    return QuoteName(column);
}

// Both parts are trimmed before quoting, and a blank schema leaves just the quoted table, e.g. ("
// ", "T") gives QuoteName("T").
std::string TDBHelper::GetQualifiedName(const std::string& schema, const std::string& table) const
{
    const std::string s = Trim(schema);
    const std::string name = QuoteName(Trim(table));
    return s.empty() ? name : QuoteName(s) + "." + name;
}

std::string TDBHelper::JoinQuotedNames(const TStringList& names) const
{
    std::string r;
    for (int i = 0; i < names.Count(); ++i) {
        if (i)
            r += ',';
        r += QuoteName(names[i]);
    }
    return r;
}

// Returns a name already in well-formed double quotes as it is and stored-quotes anything else,
// e.g. "a"b" has a lone inner quote and becomes """a""b""".
std::string TDBHelper::QuoteIdentifier(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        // Already quoted only when every inner quote is doubled; otherwise
        // the quotes belong to the name.
        bool wellFormed = true;
        for (std::size_t i = 1; i + 1 < name.size(); ++i) {
            if (name[i] != '"')
                continue;
            // The pair must close before the final quote, so "a"" is not taken as a doubled quote
            // and gets quoted again.
            if (i + 2 < name.size() && name[i + 1] == '"') {
                ++i;
            } else {
                wellFormed = false;
                break;
            }
        }
        if (wellFormed)
            return name;
    }
    return QuoteStoredName(name);
}

// Wraps the name in double quotes and doubles each inner double quote, ignoring the dialect's
// QuoteName.
std::string TDBHelper::QuoteStoredName(const std::string& name)
{
    std::string r = "\"";
    for (char c : name) {
        r += c;
        if (c == '"')
            r += '"';
    }
    r += '"';
    return r;
}

// Unlike GetQualifiedName nothing is trimmed: a schema of spaces is quoted as it stands, and only
// an empty one is left out.
std::string TDBHelper::GetStoredQualifiedName(const std::string& schema, const std::string& table)
{
    const std::string name = QuoteStoredName(table);
    return schema.empty() ? name : QuoteStoredName(schema) + "." + name;
}

TDBHelper::TUpsertParts TDBHelper::BuildUpsertParts(const std::string& schema, const std::string& table,
                                                    const TStringList& values, const TStringList& fieldNames,
                                                    const std::string& keyField) const
{
    // Values beyond the field count are ignored; fewer values than fields throw.
    if (values.Count() < fieldNames.Count())
        throw ETabrelayError("GetUpsertSql: " + std::to_string(fieldNames.Count()) + " fields but " +
                             std::to_string(values.Count()) + " values");
    // The key as written wins over one that differs only in case, so two
    // columns such as "ID" and "id" stay apart.
    int key = -1;
    for (int i = 0; i < fieldNames.Count() && key < 0; ++i)
        if (fieldNames[i] == keyField)
            key = i;
    // Only when no exact match exists is the list's own IndexOf tried.
    if (key < 0)
        key = fieldNames.IndexOf(keyField);
    if (key < 0)
        throw ETabrelayError("GetUpsertSql: key field " + keyField + " is not among the fields");

    TUpsertParts p;
    p.Table = GetQualifiedName(schema, table);
    // Example: fields id,name with key id and values 1,'x' give Columns id,name, Values 1,'x',
    // Assignments name='x' and KeyCondition id=1, with names as QuoteName renders them; a key-only
    // row leaves Assignments empty.
    for (int i = 0; i < fieldNames.Count(); ++i) {
        const std::string name = QuoteName(fieldNames[i]);
        if (i) {
            p.Columns += ',';
            p.Values += ',';
        }
        p.Columns += name;
        p.Values += values[i];
        if (i == key)
            continue;
        if (!p.Assignments.empty())
            p.Assignments += ',';
        p.Assignments += name + "=" + values[i];
    }
    p.KeyCondition = QuoteName(fieldNames[key]) + "=" + values[key];
    return p;
}

// Creates the helper through the kind found for the given kind or provider name.
std::unique_ptr<TDBHelper> NewDBHelper(const std::string& kindOrProviderName)
{
    return TDBKinds::Of(kindOrProviderName, "DBHelper").NewHelper();
}

// ---------------------------------------------------------------------------

namespace {

void ReplaceAllText(std::string& s, std::string_view from, const std::string& to)
{
    // Searching resumes after the inserted text, so a replacement that contains the macro is not
    // replaced again and the loop ends.
    for (std::size_t p = PosText(from, s); p != std::string::npos;) {
        s.replace(p, from.size(), to);
        std::size_t next = PosText(from, std::string_view(s).substr(p + to.size()));
        p = next == std::string::npos ? next : p + to.size() + next;
    }
}

std::string TwoDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

} // namespace

// Example: "Order Date/Local" turns its space into _, drops everything from the slash, and ends as
// p_Order_Date_0.
std::string MakeParamName(const std::string& columnName)
{
    static constexpr std::string_view Punctuation = ".-:\"\\?|`~!@#$%^&*()[]<>";
    std::string s;
    s.reserve(columnName.size());
    for (char c : columnName) {
        if (c == '\n' || c == '\r')
            continue;
        s += c == ' ' || c == '\'' || Punctuation.find(c) != std::string_view::npos ? '_' : c;
    }
    if (std::size_t slash = s.find('/'); slash != std::string::npos)
        s.erase(slash);
    // Anything else a parameter name cannot hold (tab, ",", "+", "=", ...)
    // would end the name early in the statement: it becomes "_" as well.
    for (char& c : s)
        if (!TSqlLexer::IsIdentChar(c))
            c = '_';
    // The body is cut to 28 characters before the fixed _0 suffix is added.
    return LeftChars("p_" + s, 28) + "_0";
}

namespace {

// The fixed layout of a date-time or time stamp text that has it already
// (as databases send them), so that most dates are neither parsed nor
// rendered; false for any other text.
bool TakePlainDateTime(TFieldType type, std::string_view s, std::string& out)
{
    if (s.size() < 19 || !IsPlainDateTime(s.substr(0, 19)))
        return false;
    if (type == TFieldType::ftDateTime) {
        if (s.size() != 19)
            return false;
        out.assign(s);
        return true;
    }
    // A time stamp without fraction gets ".0", the same text the long path below writes for a zero
    // fraction.
    if (s.size() == 19) {
        out.assign(s);
        out += ".0";
        return true;
    }
    // Up to nine digits of fraction without trailing zeros read back as they are.
    const std::string_view fraction = s.substr(20);
    // Example: a fraction of .5 is kept as it is, while .50 is refused and goes the long way,
    // which drops the zero.
    if (s[19] != '.' || fraction.size() > 9 || !IsDigits(fraction) || fraction.back() == '0')
        return false;
    out.assign(s);
    return true;
}

} // namespace

std::string FieldToText(const TField& field)
{
    std::string r;
    FieldToText(field, r);
    return r;
}

void FieldToText(const TField& field, std::string& out)
{
    using enum TFieldType;
    out.clear();
    // A null field gives empty text, and non-date types pass through their own text.
    if (field.IsNull())
        return;
    const TFieldType type = field.DataType();
    if (!IsDateTimeType(type)) {
        out.assign(field.AsStringView());
        return;
    }
    if ((type == ftDateTime || type == ftTimeStamp) && TakePlainDateTime(type, field.AsStringView(), out))
        return;

    const TSQLTimeStamp ts = field.AsSQLTimeStamp();
    // Years before 1 have no four-digit form: the field's own text says "BC".
    if (type != ftTime && ts.Year < 1) {
        out.assign(field.AsStringView());
        return;
    }

    // Digits appended by hand: this runs for every date of every row read.
    std::string& r = out;
    if (type != ftTime) {
        AppendPadded(r, ts.Year, 4);
        r += '-';
        AppendPadded(r, ts.Month, 2);
        r += '-';
        AppendPadded(r, ts.Day, 2);
        if (type == ftDate)
            return;
        r += ' ';
    }
    AppendPadded(r, ts.Hour, 2);
    r += ':';
    AppendPadded(r, ts.Minute, 2);
    r += ':';
    AppendPadded(r, ts.Second, 2);
    if (type != ftTimeStamp && type != ftTimeStampOffset)
        return;

    // The fraction as digits after the point: its leading zeros are part of
    // the value (.012 s is not .12 s), its trailing zeros are not.
    r += '.';
    const std::size_t point = r.size();
    // The fraction is padded to nine digits and trailing zeros are cut: 12000000 becomes 012000000
    // and then .012, while zero keeps one digit and reads .0.
    AppendPadded(r, static_cast<unsigned>(ts.Fractions), 9);
    while (r.size() > point + 1 && r.back() == '0')
        r.pop_back();
    // An offset of -330 minutes appends " -05:30": 330/60 gives 5 hours and 330%60 gives 30
    // minutes.
    if (type == ftTimeStampOffset) {
        const int m = std::abs(ts.OffsetMinutes);
        r += ' ';
        r += ts.OffsetMinutes < 0 ? '-' : '+';
        AppendPadded(r, m / 60, 2);
        r += ':';
        AppendPadded(r, m % 60, 2);
    }
}

std::string ExpandDateMacros(const std::string& text)
{
    // Text without # returns before the clock is read; the macros use local time.
    if (text.find('#') == std::string::npos)
        return text;
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return ExpandDateMacros(text, now);
}

std::string ExpandDateMacros(const std::string& text, const std::tm& now)
{
    if (text.find('#') == std::string::npos)
        return text;
    // Each macro is replaced throughout the text; #mm# is the month (tm_mon 0 gives 01) and #mi#
    // the minute.
    char year[16];
    std::snprintf(year, sizeof year, "%04d", now.tm_year + 1900);
    std::string r = text;
    ReplaceAllText(r, "#yyyy#", year);
    ReplaceAllText(r, "#mm#", TwoDigits(now.tm_mon + 1));
    ReplaceAllText(r, "#dd#", TwoDigits(now.tm_mday));
    ReplaceAllText(r, "#hh#", TwoDigits(now.tm_hour));
    ReplaceAllText(r, "#mi#", TwoDigits(now.tm_min));
    ReplaceAllText(r, "#ss#", TwoDigits(now.tm_sec));
    return r;
}

std::string FormatElapsed(std::int64_t milliseconds)
{
    // Rounded to whole seconds before the split, so 59.6 s reads 00:01:00
    // and never 00:00:60.
    const std::int64_t seconds = milliseconds > 0 ? (milliseconds + 500) / 1000 : 0;
    // Zero or negative time reads 00:00:00, and hours are not capped at 24, e.g. 90061000 ms gives
    // 25:01:01.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return buf;
}

std::int64_t EstimateRemaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMilliseconds)
{
    if (done <= 0 || total <= 0)
        return 0;
    const double elapsed = static_cast<double>(elapsedMilliseconds);
    // Scales elapsed time by total/done and subtracts what has passed: 30000 ms for 250 of 1000
    // rows gives 120000 - 30000 = 90000 ms.
    const double remaining = elapsed * static_cast<double>(total) / static_cast<double>(done) - elapsed;
    // More rows than expected leave nothing to wait for.
    return remaining > 0 ? std::llround(remaining) : 0;
}

bool IsNullWord(std::string_view text)
{
    // An exact, case-sensitive match, so NULL or (NULL) is not a null word.
    return text == "null" || text == "(null)";
}

bool IsNullText(const std::string& text)
{
    // Empty text, one or two dashes, or N/A compared through SameText.
    return text.empty() || text == "-" || text == "--" || SameText(text, "N/A");
}

bool IsVarcharWithLength(const std::string& typeText)
{
    // Checks only that varchar appears somewhere and that both parentheses are present, so
    // nvarchar(10) passes too and the order of the parentheses is not checked.
    return PosText("varchar", typeText) != std::string::npos && typeText.find('(') != std::string::npos &&
           typeText.find(')') != std::string::npos;
}
