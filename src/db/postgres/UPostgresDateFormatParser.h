#pragma once

#include "values/UDateFormatParser.h"

// The date-format parser of a PostgreSQL destination: generic formats become
// to_timestamp templates, and values lose what to_timestamp cannot read
// (local AM/PM and month names, ISODate wrappers, time-zone offsets).
class TPostgresDateFormatParser : public TDateFormatParser {
public:
    TPostgresDateFormatParser() = default;
    explicit TPostgresDateFormatParser(const TRegionalSettings& settings) : TDateFormatParser(settings) {}
    std::string ClassName() const override { return "TPostgresDateFormatParser"; }

    void NormalizeValue() override;
    bool NormalizeKeepsValues(const TFormatInfo& info) override;
    std::string TranslateFormat(const std::string& genericFormat) const override;
    std::string GetSqlFormat(const std::string& format, TFieldType fieldType) const override;

protected:
    std::string QuoteSqlText(const std::string& text) const override;
};
