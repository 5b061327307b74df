#include "db/postgres/UPostgresDateFormatParser.h"

#include "db/postgres/UPostgresDBHelper.h"
#include "util/UStrUtils.h"

namespace {

// to_timestamp's US reads at most this many fraction digits and fails on more.
constexpr std::size_t MaxFractionDigits = 6;

// The layout an ISODate value is read with in SQL.
const std::string IsoDateFormat = "yyyy-mm-ddThh24:mi:ss.fffTZR";

void RemoveSuffix(std::string& value, std::string_view suffix)
{
    if (value.size() >= suffix.size() && value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0)
        value.erase(value.size() - suffix.size());
}

} // namespace

std::string TPostgresDateFormatParser::TranslateFormat(const std::string& genericFormat) const
{
    std::string r = genericFormat;
    // Longer runs first, so that ".fffffff" becomes ".US" and not ".USMS".
    for (int n = 12; n >= 1; --n)
        r = ReplaceAll(r, std::string(static_cast<std::size_t>(n), 'f'), n < 4 ? "MS" : "US");
    // Keeps the T of "TZR" and of "Excel Time" out of the quoting below.
    r = ReplaceAll(r, "TZ", "tz");
    r = ReplaceAll(r, "Time", "time");
    // A quoted T is literal text in a to_timestamp template.
    if (genericFormat != "CANNOT DETECT")
        r = ReplaceAll(r, "T", "\"T\"");
    return UpperCase(r);
}

std::string TPostgresDateFormatParser::GetSqlFormat(const std::string& format, TFieldType) const
{
    // Each value of such a column is rewritten in ISO layout (ParseValue),
    // which PostgreSQL reads without a template.
    if (IsDetectPerRecord(format))
        return "AUTO DETECT";
    std::string r = format;
    if (UpperCase(format).find("EXCEL") == std::string::npos) {
        if (UpperCase(r).find("ISODATE") != std::string::npos)
            r = IsoDateFormat;
        r = TranslateFormat(r);
    }
    r = ReplaceAll(r, "EXCEL DATETIME", "YYYY-MM-DD HH24:MI:SS");
    r = ReplaceAll(r, "EXCEL DATE", "YYYY-MM-DD");
    r = ReplaceAll(r, "EXCEL TIME", "HH24:MI:SS");
    r = ReplaceAll(r, " TZR", "");
    return ReplaceAll(r, "TZR", "");
}

bool TPostgresDateFormatParser::NormalizeKeepsValues(const TFormatInfo& info)
{
    // Every step of NormalizeValue below is skipped for such a format.
    return !info.HasAmPm && !info.HasMonthName && !info.IsIsoDate && !info.HasZone &&
           info.Translated.find("US") == std::string::npos && !AmPmCache().contains(info.Generic) &&
           !MonthCache().contains(info.Generic);
}

void TPostgresDateFormatParser::NormalizeValue()
{
    const TFormatInfo& info = FormatInfo();
    const std::string& generic = info.Generic;
    std::string& value = Value();

    if (AmPmCache().count(generic) || (info.HasAmPm && Translator().HasLocalAmPm(value))) {
        AmPmCache().insert(generic);
        value = Translator().ReplaceLocalAmPm(value);
    }
    if (MonthCache().count(generic) || (info.HasMonthName && Translator().HasLocalMonthName(value))) {
        MonthCache().insert(generic);
        value = Translator().ReplaceLocalMonthNames(value);
    }
    if (info.IsIsoDate)
        value = IsoDateContent(value);
    if (info.HasZone || info.IsIsoDate) {
        // The offset is cut where the value's own layout has it; a text that
        // merely ends in digits keeps them.
        if (info.IsIsoDate) {
            const std::string& inner = Detector().Detect(value);
            CutZone(inner.find("TZR") != std::string::npos ? inner : IsoDateFormat);
        } else {
            CutZone(generic);
        }
        RemoveSuffix(value, "GMT");
        RemoveSuffix(value, "UTC");
    }
    if (info.Translated.find("US") != std::string::npos)
        CutFraction(info.Translated, MaxFractionDigits);
}

std::string TPostgresDateFormatParser::QuoteSqlText(const std::string& text) const
{
    return TPostgresDBHelper().QuoteString(text);
}
