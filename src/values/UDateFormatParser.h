#pragma once

#include "dac/UFieldType.h"
#include "util/UObject.h"
#include "util/UStringList.h"
#include "values/UDateFormatDetector.h"
#include "values/UDateLayout.h"
#include "values/UDateLocaleTranslator.h"
#include "values/URegionalSettings.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Sample rows: the first rows of a source, each an ordered list of texts
// addressed by column position.
using TSampleRows = std::vector<std::vector<std::string>>;

// Knows how date/time texts are laid out: detects generic formats, turns
// them into a database kind's templates and normalises each value before it
// is bound. The base class speaks generic formats; each database kind
// derives its own ("T" + kind + "DateFormatParser"). One parser serves one
// table structure on one thread.
class TDateFormatParser : public TObject {
public:
    explicit TDateFormatParser(const TRegionalSettings& settings = TRegionalSettings::Current());
    ~TDateFormatParser() override;
    std::string ClassName() const override { return "TDateFormatParser"; }

    // The kind's own operations, in the order the kinds override them.
    virtual void InitSpecialFormats();
    virtual void ParseSpecialFormat();
    virtual void NormalizeValue();
    virtual std::string TranslateFormat(const std::string& genericFormat) const;
    // The translated format of one value, never "CANNOT DETECT".
    virtual std::string DetectFormat(const std::string& value);
    // The template text for SQL. "detect per record" gives "auto detect",
    // which means no template: each value is bound in a layout of its own.
    virtual std::string GetSqlFormat(const std::string& format, TFieldType fieldType) const;

    // The generic format of one value, or "Cannot Detect".
    const std::string& Detect(std::string_view value) const { return FDetector.Detect(value); }
    // The translated format of a sample column; the default format when the
    // last examined value is not recognised.
    std::string SuggestColumnFormat(const TSampleRows& samples, int column);
    // The generic format of a sample column, or a text reading "CANNOT
    // DETECT" when upper-cased.
    std::string DetectColumnFormat(const TSampleRows& samples, int column);
    // The value normalised for binding under the column's format. Raises
    // EConvertError for a spreadsheet serial number that is not a number or
    // not a date.
    std::string ParseValue(const std::string& value, const std::string& format);
    // Which values ParseValue gives back as they are under a format, so
    // that the row loop may bind them without it: every value, the values
    // in the layout database readers give (IsReaderLayout) under the
    // detecting formats, or none known.
    enum class TKeptValues { All, ReaderLayout, None };
    TKeptValues KeptValuesOf(const std::string& format);
    // "yyyy-mm-dd", or "yyyy-mm-dd hh24:mi:ss" with up to six fraction
    // digits, each part in its range: how database readers give dates and
    // times, which detection reads as they are.
    static bool IsReaderLayout(std::string_view value);
    std::string GetDefaultFormat() const { return TranslateFormat("yyyy-mm-dd hh24:mi:ss"); }
    // "Auto Detect" and the distinct translated formats, for the user's choice.
    const TStringList& GetFormatNames();
    void ClearCaches();

    // The generic format a stored format stands for (a translated format of
    // this kind, compared without regard to case), else the format itself.
    std::string GenericFormatOf(const std::string& format);

    // A format that carries its own call template ("...ParamName..."); only
    // the special formats of this kind do, never a text from elsewhere.
    bool IsTemplateFormat(const std::string& format);
    // The template of GetSqlFormat as an SQL string literal.
    std::string GetSqlFormatLiteral(const std::string& format, TFieldType fieldType) const;
    // The SQL expression that converts the parameter `paramRef` (":p_x_0")
    // with the column's format through `stringToDateFunction`; empty when
    // the column has no template and the parameter is bound as it is.
    std::string GetSqlDateExpression(const std::string& format, TFieldType fieldType, const std::string& paramRef,
                                     const std::string& stringToDateFunction);

    static bool IsAutoDetect(std::string_view format);
    static bool IsDetectPerRecord(std::string_view format);

protected:
    // What the parse of one value knows about its generic format.
    struct TFormatInfo {
        std::string Generic;
        std::string Translated;    // TranslateFormat(Generic)
        bool IsSerial = false;     // one of the "Excel ..." formats
        bool Special = false;      // in the kind's special-format list
        bool HasAmPm = false;      // contains "AM"
        bool HasMonthName = false; // contains "MON" in any case
        bool IsIsoDate = false;    // contains "ISODate"
        bool HasZone = false;      // contains "TZR"
    };

    // State of the value being parsed.
    const std::string& GivenFormat() const { return FGivenFormat; }
    const std::string& GenericFormat() const { return FInfo->Generic; }
    const TFormatInfo& FormatInfo() const { return *FInfo; }
    std::string& Value() { return FValue; }

    const TDateFormatDetector& Detector() const { return FDetector; }
    const TDateLocaleTranslator& Translator() const { return FTranslator; }
    TStringList& SpecialFormats() { return FSpecialFormats; }
    // Generic formats already found to need AM/PM or month-name replacement.
    std::unordered_set<std::string>& AmPmCache() { return FAmPmCache; }
    std::unordered_set<std::string>& MonthCache() { return FMonthCache; }

    // Removes the time-zone offset of the current value where the layout of
    // `format` finds it; a value without an offset, or of another layout,
    // is left alone. True when something was cut.
    bool CutZone(const std::string& format);
    // Shortens the fraction of the current value, read with the layout of
    // `format`, to at most `digits` digits (cut, not rounded).
    bool CutFraction(const std::string& format, std::size_t digits);
    // The text between `ISODate("` and the next `")`, empty when either is missing.
    static std::string IsoDateContent(std::string_view value);
    // An SQL string literal of the text (quotes doubled).
    virtual std::string QuoteSqlText(const std::string& text) const;
    // Whether NormalizeValue leaves every value of the format as it is.
    virtual bool NormalizeKeepsValues(const TFormatInfo& info);

private:
    void EnsureTables();
    const TFormatInfo& InfoOf(const std::string& generic);
    const TFormatInfo& InfoOfGiven(const std::string& format);
    const TDateLayout& LayoutOf(const std::string& format);
    // The current value read as a spreadsheet serial number (day 0 is
    // 1899-12-30) and written as ISO date, time or both.
    void ConvertSerial();
    // Rewrites the current value, read with the layout of its detected
    // format, as ISO "yyyy-mm-dd hh24:mi:ss.f" text (the parts it has); a
    // value the layout does not read is left as it is.
    void CanonicalizeValue();
    bool Canonicalize(const std::string& generic, std::string_view text);

    TDateFormatDetector FDetector;
    TDateLocaleTranslator FTranslator;
    std::string FDecimalSeparator;

    bool FTablesReady = false;
    // Translated format -> generic format, in first-appearance order.
    std::vector<std::pair<std::string, std::string>> FTranslated;
    std::unordered_map<std::string, std::size_t> FTranslatedIndex; // upper-cased key
    TStringList FFormatNames;
    TStringList FSpecialFormats;
    std::unordered_set<std::string> FAmPmCache;
    std::unordered_set<std::string> FMonthCache;

    std::unordered_map<std::string, TFormatInfo> FInfos;             // by generic format
    std::unordered_map<std::string, const TFormatInfo*> FGivenInfos; // by given format
    std::unordered_map<std::string, std::unique_ptr<TDateLayout>> FLayouts;
    TRegex::TMatchData FMatch;

    std::string FGivenFormat;
    const TFormatInfo* FInfo = nullptr;
    std::string FValue;
};
