#pragma once

#include "values/UDateFormatParser.h"

// The date-format parser of an Oracle database. Oracle's TO_DATE templates
// are the generic formats themselves, so the base behaviour serves; the
// class exists so that the kind is created by name like every other role.
class TOracleDateFormatParser : public TDateFormatParser {
public:
    TOracleDateFormatParser() = default;
    explicit TOracleDateFormatParser(const TRegionalSettings& settings) : TDateFormatParser(settings) {}
    std::string ClassName() const override;
};
