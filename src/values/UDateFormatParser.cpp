/*
 * Turns date/time text into values in a given or detected format and builds the SQL that converts
 * them. User-facing format names are mapped back to generic table names through tables built on
 * first use from the detector's table, and per-generic facts (serial, special, AM/PM, month name,
 * ISODate, zone) are cached in TFormatInfo records. ParseValue routes each value: special formats
 * to ParseSpecialFormat, serial numbers to ConvertSerial, then NormalizeValue, and for "auto
 * detect" or "detect per record" a rewrite into a plain yyyy-mm-dd hh:mm:ss form by Canonicalize.
 * FValue, FInfo and FMatch are the working state of one parse, so a parser handles one value at a
 * time.
 */
#include "values/UDateFormatParser.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/UValueText.h"

#include <charconv>
#include <cmath>

namespace {

// Upper-case spelling of the detector's "Cannot Detect"; results are upper-cased before being
// compared with it.
constexpr std::string_view CannotDetectUpper = "CANNOT DETECT";
constexpr long long MsPerDay = 86400000LL;
// Serial numbers of 0001-01-01 and of the day after 9999-12-31 (day 0 is
// 1899-12-30).
constexpr double FirstSerial = -693593.0;
constexpr double EndSerial = 2958466.0;

// The proleptic Gregorian date of a day count from 1970-01-01.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    // Shifts the count so day 0 is 0000-03-01, which puts the leap day at the end of each computed
    // year.
    z += 719468;
    // era counts 400-year cycles of 146097 days; subtracting 146096 first makes the division round
    // down for negative counts.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // yoe is the year within the era, 0..399; the three corrections remove the leap days before
    // dividing by 365.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // doy is the day of a March-based year, 0..365, and mp its month from March, 0..11, by the
    // 153-days-per-5-months rule.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Back to January-based months; January and February belong to the next civil year, hence the
    // +1 on y. E.g. z=0: era 4, doe 135080, yoe 369, doy 306, mp 10, giving 1970-01-01.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// Days from 1970-01-01 back to the serial epoch 1899-12-30.
constexpr long long SerialEpochDays = -25569;

void AppendTime(std::string& out, long long msOfDay)
{
    // Only whole seconds are written, so 43200999 ms gives 12:00:00; callers pass less than a day,
    // so hours stay 00..23.
    long long s = msOfDay / 1000;
    AppendPadded(out, s / 3600, 2);
    out += ':';
    AppendPadded(out, s / 60 % 60, 2);
    out += ':';
    AppendPadded(out, s % 60, 2);
}

// Leaves `out` alone unless the whole text is a number.
bool ReadInt(std::string_view s, int& out)
{
    int v = 0;
    // from_chars reports a value too large for int through ec, so overflow also fails.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        return false;
    out = v;
    return true;
}

} // namespace

// The decimal separator is kept trimmed; ConvertSerial uses it only when it is a single character.
TDateFormatParser::TDateFormatParser(const TRegionalSettings& settings)
    : FTranslator(settings), FDecimalSeparator(Trim(settings.DecimalSeparator))
{
}

TDateFormatParser::~TDateFormatParser() = default;

// In this class the hooks do nothing: no special formats, no special parsing and no normalization.
void TDateFormatParser::InitSpecialFormats() {}

void TDateFormatParser::ParseSpecialFormat() {}

void TDateFormatParser::NormalizeValue() {}

bool TDateFormatParser::NormalizeKeepsValues(const TFormatInfo& /*info*/)
{
    // Always true here, so KeptValuesOf reports All for any ordinary given format.
    return true;
}

std::string TDateFormatParser::TranslateFormat(const std::string& genericFormat) const
{
    // Identity here, so every generic name is also its user-facing name and GenericFormatOf maps
    // it to itself.
    return genericFormat;
}

std::string TDateFormatParser::DetectFormat(const std::string& value)
{
    ClearCaches();
    std::string f = TranslateFormat(Detect(value));
    // Compared in upper case so that a translation of "Cannot Detect" in any letter case still
    // falls back to the default format.
    if (UpperCase(f) == CannotDetectUpper)
        f = GetDefaultFormat();
    return f;
}

std::string TDateFormatParser::GetSqlFormat(const std::string& format, TFieldType) const
{
    // Only "detect per record" is rewritten; it reaches SQL as "auto detect", for which
    // GetSqlDateExpression builds no expression.
    return IsDetectPerRecord(format) ? "auto detect" : format;
}

bool TDateFormatParser::IsAutoDetect(std::string_view format)
{
    // Trimmed and case-insensitive, so " Auto Detect " counts.
    return SameText(Trim(format), "auto detect");
}

bool TDateFormatParser::IsDetectPerRecord(std::string_view format)
{
    return SameText(Trim(format), "detect per record");
}

std::string TDateFormatParser::SuggestColumnFormat(const TSampleRows& samples, int column)
{
    // Starts from the default, so an unusable column, or one holding only empty and N/A values,
    // gives the default.
    std::string result = GetDefaultFormat();
    // The column is checked against the first row only; a later, shorter row makes at() throw
    // std::out_of_range.
    if (samples.empty() || column < 0 || samples.front().size() < static_cast<std::size_t>(column) + 1)
        return result;
    // Every usable value is detected and overwrites the result, so the last non-empty, non-N/A
    // value decides: samples "2024-01-15" then "15.01.2024" give "dd.mm.yyyy".
    for (const auto& row : samples) {
        const std::string& v = row.at(static_cast<std::size_t>(column));
        if (v.empty() || UpperCase(v) == "N/A")
            continue;
        ClearCaches();
        result = Detect(v);
    }
    if (UpperCase(result) == CannotDetectUpper)
        result = GetDefaultFormat();
    // The default is returned as it is; only a detected generic name is translated.
    if (result != GetDefaultFormat())
        result = TranslateFormat(result);
    return result;
}

std::string TDateFormatParser::DetectColumnFormat(const TSampleRows& samples, int column)
{
    // Starts with the upper-case "CANNOT DETECT", while a detection returns "Cannot Detect", so
    // callers must compare ignoring case.
    std::string result(CannotDetectUpper);
    if (samples.empty() || column < 0 || samples.front().size() < static_cast<std::size_t>(column) + 1)
        return result;
    // Unlike SuggestColumnFormat, N/A is detected too and the result stays generic; the last
    // non-empty value still decides.
    for (const auto& row : samples) {
        const std::string& v = row.at(static_cast<std::size_t>(column));
        if (v.empty())
            continue;
        ClearCaches();
        result = Detect(v);
    }
    return result;
}

void TDateFormatParser::ClearCaches()
{
    FAmPmCache.clear();
    FMonthCache.clear();
}

void TDateFormatParser::EnsureTables()
{
    // The flag is set before the build, so a call that re-enters this method during the build
    // returns at once.
    if (FTablesReady)
        return;
    // Built on first use rather than in the constructor, so that the
    // overrides of a derived kind are the ones that run.
    FTablesReady = true;
    // Translated names that differ only in case share one entry in FTranslated, keeping the first
    // row's position and the last row's generic name; FTranslatedIndex maps the upper-cased name
    // to that position.
    for (const auto& entry : TDateFormatDetector::Table()) {
        std::string translated = TranslateFormat(entry.Format);
        auto [it, added] = FTranslatedIndex.try_emplace(UpperCase(translated), FTranslated.size());
        if (added)
            FTranslated.emplace_back(std::move(translated), entry.Format);
        else
            FTranslated[it->second].second = entry.Format;
    }
    InitSpecialFormats();
    FFormatNames.Clear();
    // The list shown to users: "Auto Detect" first, then each translated name once, in table
    // order.
    FFormatNames.Add("Auto Detect");
    for (const auto& t : FTranslated)
        FFormatNames.Add(t.first);
}

const TStringList& TDateFormatParser::GetFormatNames()
{
    EnsureTables();
    return FFormatNames;
}

std::string TDateFormatParser::GenericFormatOf(const std::string& format)
{
    EnsureTables();
    // Case-insensitive lookup; a name not in the table is returned as given, and InfoOf then
    // treats it as its own generic.
    auto it = FTranslatedIndex.find(UpperCase(format));
    return it == FTranslatedIndex.end() ? format : FTranslated[it->second].second;
}

const TDateFormatParser::TFormatInfo& TDateFormatParser::InfoOf(const std::string& generic)
{
    // Cached by the exact generic text; FGivenInfos keeps pointers to these records and
    // ClearCaches never removes them.
    auto it = FInfos.find(generic);
    if (it != FInfos.end())
        return it->second;
    TFormatInfo info;
    info.Generic = generic;
    info.Translated = TranslateFormat(generic);
    // Which of the three serial formats it is does not matter: the number
    // itself says whether it has a date and a time.
    info.IsSerial = generic == "Excel DateTime" || generic == "Excel Date" || generic == "Excel Time";
    info.Special = FSpecialFormats.IndexOf(generic) >= 0;
    // Flags are read off the generic name by substring: "AM" case-sensitively and "MON" after
    // upper-casing, so "mon dd yyyy hh:miAM" has both and "mm/dd/yyyy" neither.
    info.HasAmPm = generic.find("AM") != std::string::npos;
    info.HasMonthName = UpperCase(generic).find("MON") != std::string::npos;
    info.IsIsoDate = generic.find("ISODate") != std::string::npos;
    info.HasZone = generic.find("TZR") != std::string::npos;
    return FInfos.emplace(generic, std::move(info)).first->second;
}

const TDateFormatParser::TFormatInfo& TDateFormatParser::InfoOfGiven(const std::string& format)
{
    // Keyed by the format exactly as given and pointing at the shared record for its generic name,
    // so two spellings of one format share one record.
    auto it = FGivenInfos.find(format);
    if (it != FGivenInfos.end())
        return *it->second;
    const TFormatInfo& info = InfoOf(GenericFormatOf(format));
    FGivenInfos.emplace(format, &info);
    return info;
}

const TDateLayout& TDateFormatParser::LayoutOf(const std::string& format)
{
    auto it = FLayouts.find(format);
    // Each layout lives behind a unique_ptr, so the returned reference survives later insertions.
    if (it == FLayouts.end())
        it = FLayouts.emplace(format, std::make_unique<TDateLayout>(format)).first;
    return *it->second;
}

std::string TDateFormatParser::ParseValue(const std::string& value, const std::string& format)
{
    // FValue holds the working value that each step below rewrites in place.
    FValue = value;
    // Empty text is returned before any table is built or any format looked up.
    if (FValue.empty())
        return FValue;
    EnsureTables();
    FGivenFormat = format;
    // "auto detect" reaches a value only when no sample decided the column;
    // like "detect per record" it then has no template in SQL, so each value
    // is read by its own layout.
    const bool perRecord = IsDetectPerRecord(format) || IsAutoDetect(format);
    // Per record, the format comes from the value itself; a value no row matches gets the "Cannot
    // Detect" record, which CanonicalizeValue leaves alone.
    FInfo = perRecord ? &InfoOf(Detect(value)) : &InfoOfGiven(format);

    // Special and serial handling exclude each other; NormalizeValue then runs on every non-empty
    // value, and ConvertSerial throws EConvertError for a bad or out-of-range number.
    if (FInfo->Special)
        ParseSpecialFormat();
    else if (FInfo->IsSerial)
        ConvertSerial();
    NormalizeValue();
    if (perRecord)
        CanonicalizeValue();
    return FValue;
}

TDateFormatParser::TKeptValues TDateFormatParser::KeptValuesOf(const std::string& format)
{
    // Per-record formats always report ReaderLayout; otherwise All only for an ordinary,
    // non-serial format whose normalization keeps values, else None.
    if (IsDetectPerRecord(format) || IsAutoDetect(format))
        return TKeptValues::ReaderLayout;
    EnsureTables();
    const TFormatInfo& info = InfoOfGiven(format);
    return !info.Special && !info.IsSerial && NormalizeKeepsValues(info) ? TKeptValues::All : TKeptValues::None;
}

bool TDateFormatParser::IsReaderLayout(std::string_view value)
{
    // A ten-character value is checked only as a plain date such as "2024-01-15".
    if (value.size() == 10)
        return IsPlainDate(value);
    // Detection reads neither hour 24 nor a leap second, and beyond six
    // fraction digits some kinds cut the fraction.
    if (value.size() < 19 || !IsPlainDateTime(value.substr(0, 19)) || PlainHour(value) > 23 || PlainSecond(value) > 59)
        return false;
    const std::string_view fraction = value.substr(19);
    // At most six fraction digits after the dot: ".123456" (seven characters) passes, ".1234567"
    // fails.
    return fraction.empty() || (fraction.size() <= 7 && fraction[0] == '.' && IsDigits(fraction.substr(1)));
}

void TDateFormatParser::ConvertSerial()
{
    // The detector knows only "." as the separator; the user's own is
    // accepted as well.
    std::string text = Trim(FValue);
    // Replaced only when the text has no '.', so with "," as separator "45306,5" becomes "45306.5"
    // while "1.234,5" is left for the parse to reject.
    if (FDecimalSeparator.size() == 1 && FDecimalSeparator != "." && text.find('.') == std::string::npos)
        text = ReplaceAll(text, FDecimalSeparator, ".");
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a leading '-' but not '+', so one '+' is skipped here.
    if (first != last && *first == '+')
        ++first;
    double v = 0;
    // Fixed format takes no exponent: "4.5e4" stops at 'e', and p != last then rejects it.
    auto [p, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || p != last)
        throw EConvertError("'" + FValue + "' is not a valid spreadsheet serial number");
    // Accepted serials lie above -693594 and below 2958466, the day after 9999-12-31.
    if (!std::isfinite(v) || v <= FirstSerial - 1 || v >= EndSerial)
        throw EConvertError("'" + FValue + "' is out of the range of dates");

    // The day is the whole part and the time of day the fraction, rounded
    // to the millisecond; below 1 only the time of day is kept.
    long long days = static_cast<long long>(std::trunc(v));
    // The fraction is taken unsigned: for -1.25, days is -1 and ms is 21600000, which is 06:00.
    long long ms = std::llround(std::fabs(v - static_cast<double>(days)) * MsPerDay);
    // Rounding can reach a whole day: 1.9999999999 rounds to 86400000 ms, so the day moves one
    // further from zero and the time restarts at 0.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        days += v < 0 ? -1 : 1;
    }

    std::string out;
    if (v < 1) {
        AppendTime(out, ms);
    } else {
        long long y;
        unsigned m, d;
        // Serial days are shifted to days from 1970: 45306 becomes 19737, which CivilFromDays
        // turns into 2024-01-15.
        CivilFromDays(days + SerialEpochDays, y, m, d);
        AppendPadded(out, y, 4);
        out += '-';
        AppendPadded(out, m, 2);
        out += '-';
        AppendPadded(out, d, 2);
        // The time is added only when the text had a decimal point, so "45306" gives "2024-01-15"
        // and "45306.5" gives "2024-01-15 12:00:00".
        if (text.find('.') != std::string::npos) {
            out += ' ';
            AppendTime(out, ms);
        }
    }
    FValue = std::move(out);
}

bool TDateFormatParser::CutZone(const std::string& format)
{
    // Reads FValue with the layout of the given format and removes the zone's matched text;
    // returns false, with FValue unchanged, when the layout has no zone, the value does not fit or
    // the zone matched nothing.
    const TDateLayout& layout = LayoutOf(format);
    if (!layout.Has(TDateField::Zone) || !layout.Read(FValue, FMatch))
        return false;
    std::size_t b = layout.Begin(FMatch, TDateField::Zone);
    std::size_t e = layout.End(FMatch, TDateField::Zone);
    if (b == std::string::npos || e <= b)
        return false;
    FValue.erase(b, e - b);
    return true;
}

bool TDateFormatParser::CutFraction(const std::string& format, std::size_t digits)
{
    // Keeps the first `digits` characters of the fraction: "1234567" with digits 6 loses its final
    // 7, and a fraction no longer than `digits` is left as it is.
    const TDateLayout& layout = LayoutOf(format);
    if (!layout.Has(TDateField::Fraction) || !layout.Read(FValue, FMatch))
        return false;
    std::size_t b = layout.Begin(FMatch, TDateField::Fraction);
    std::size_t e = layout.End(FMatch, TDateField::Fraction);
    if (b == std::string::npos || e - b <= digits)
        return false;
    FValue.erase(b + digits, e - b - digits);
    return true;
}

std::string TDateFormatParser::IsoDateContent(std::string_view value)
{
    // Takes the text between 'ISODate("' and the first '")' after it, e.g.
    // ISODate("2024-01-15T10:00:00Z") yields 2024-01-15T10:00:00Z; either mark missing gives an
    // empty string.
    constexpr std::string_view open = "ISODate(\"";
    std::size_t b = PosText(open, value);
    if (b == std::string_view::npos)
        return {};
    b += open.size();
    std::size_t e = value.find("\")", b);
    if (e == std::string_view::npos)
        return {};
    return std::string(value.substr(b, e - b));
}

void TDateFormatParser::CanonicalizeValue()
{
    // Serial and special values were already rewritten by ParseValue, so they stay as they are.
    if (FInfo->IsSerial || FInfo->Special)
        return;
    // Detection looked through blanks and quotes; so does the reading.
    std::string text = DequoteText(DequoteText(Trim(FValue), '"'), '\'');
    // An ISODate wrapper is unwrapped and its content detected afresh; content that is itself
    // ISODate, a serial number or undetectable is left unchanged.
    if (FInfo->IsIsoDate) {
        if (StartsText("ISODATE", text))
            text = IsoDateContent(text);
        const std::string& inner = Detect(text);
        const TFormatInfo& info = InfoOf(inner);
        if (info.IsIsoDate || info.IsSerial || inner == TDateFormatDetector::CannotDetect)
            return;
        Canonicalize(inner, text);
        return;
    }
    if (FInfo->Generic != TDateFormatDetector::CannotDetect)
        Canonicalize(FInfo->Generic, text);
}

bool TDateFormatParser::Canonicalize(const std::string& generic, std::string_view v)
{
    // Writes the value as "yyyy-mm-dd", "hh:mm:ss" or both joined by a blank, with any fraction
    // copied as it was; returns false, leaving FValue unchanged, when the value does not fit, a
    // month name is unknown or the meridiem is not recognised.
    const TDateLayout& layout = LayoutOf(generic);
    if (!layout.Read(v, FMatch))
        return false;
    auto text = [&](TDateField f) -> std::string_view {
        std::size_t b = layout.Begin(FMatch, f);
        // Empty for a field the layout lacks or the match left unset.
        return b == std::string_view::npos ? std::string_view() : v.substr(b, layout.End(FMatch, f) - b);
    };

    // Minute and second default to 0; year, month, day and hour start at -1 to mean absent.
    int year = -1, month = -1, day = -1, hour = -1, minute = 0, second = 0;
    // A four-digit year wins; otherwise a two-digit year is pivoted, "69" giving 2069 and "70"
    // giving 1970.
    if (int yy; !ReadInt(text(TDateField::Year), year) && ReadInt(text(TDateField::ShortYear), yy))
        year = yy < 70 ? 2000 + yy : 1900 + yy; // the reading of two-digit years by to_timestamp
    // A numeric month wins; otherwise a month name is looked up through the regional translator,
    // where 0 means unknown.
    if (!ReadInt(text(TDateField::Month), month) && layout.Has(TDateField::MonthName)) {
        month = FTranslator.MonthOfName(text(TDateField::MonthName));
        if (month == 0)
            return false;
    }
    ReadInt(text(TDateField::Day), day);
    // A date needs only a year: a missing month or day is written as 01, so "2024-01" read as
    // yyyy-mm gives "2024-01-01".
    const bool hasDate = year >= 0;
    const bool hasTime = ReadInt(text(TDateField::Hour), hour);
    if (!hasDate && !hasTime)
        return false;

    std::string out;
    if (hasDate) {
        AppendPadded(out, year, 4);
        out += '-';
        AppendPadded(out, month < 0 ? 1 : month, 2);
        out += '-';
        AppendPadded(out, day < 0 ? 1 : day, 2);
    }
    if (hasTime) {
        ReadInt(text(TDateField::Minute), minute);
        ReadInt(text(TDateField::Second), second);
        // Below 0 fails; 1 turns hour 12 into 0 and 2 adds 12 to hours below 12, so with 2 a 3
        // becomes 15 and with 1 a 12 becomes 00; any other value leaves the hour alone.
        int meridiem = FTranslator.MeridiemOf(text(TDateField::Meridiem));
        if (meridiem < 0)
            return false;
        if (meridiem == 1 && hour == 12)
            hour = 0;
        if (meridiem == 2 && hour < 12)
            hour += 12;
        if (hasDate)
            out += ' ';
        AppendPadded(out, hour, 2);
        out += ':';
        AppendPadded(out, minute, 2);
        out += ':';
        AppendPadded(out, second, 2);
        if (std::string_view f = text(TDateField::Fraction); !f.empty()) {
            out += '.';
            out += f;
        }
    }
    FValue = std::move(out);
    return true;
}

std::string TDateFormatParser::QuoteSqlText(const std::string& text) const
{
    // Doubles each single quote inside the quotes: it's becomes 'it''s'.
    return "'" + ReplaceAll(text, "'", "''") + "'";
}

std::string TDateFormatParser::GetSqlFormatLiteral(const std::string& format, TFieldType fieldType) const
{
    return QuoteSqlText(GetSqlFormat(format, fieldType));
}

bool TDateFormatParser::IsTemplateFormat(const std::string& format)
{
    EnsureTables();
    // A template format is a special one whose SQL text holds the ParamName placeholder; the
    // date-time field type is used for this check whatever the real type.
    return FSpecialFormats.IndexOf(GenericFormatOf(format)) >= 0 &&
           GetSqlFormat(format, TFieldType::ftDateTime).find("ParamName") != std::string::npos;
}

std::string TDateFormatParser::GetSqlDateExpression(const std::string& format, TFieldType fieldType,
                                                    const std::string& paramRef,
                                                    const std::string& stringToDateFunction)
{
    std::string f = GetSqlFormat(format, fieldType);
    // No expression for an empty format or auto detect, which also covers "detect per record"
    // because GetSqlFormat maps it there.
    if (Trim(f).empty() || IsAutoDetect(f))
        return {};
    if (IsTemplateFormat(format)) {
        std::size_t pos = f.find("ParamName");
        // Only the first ParamName (9 characters) is replaced by paramRef.
        return f.replace(pos, 9, paramRef);
    }
    // E.g. "to_timestamp", ":p1" and "yyyy-mm-dd" give to_timestamp(:p1,'yyyy-mm-dd').
    return stringToDateFunction + "(" + paramRef + "," + QuoteSqlText(f) + ")";
}
