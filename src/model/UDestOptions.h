#pragma once

#include "model/UDataConvertModel.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h"

#include <string>

class TDataWriter;
class TDateFormatMatcher;

// One destination field as the pages and the field maps hand it over.
struct TDestItemInfo {
    std::string FieldName;
    // A date or number format, or "auto detect".
    std::string Format;
    // The text that stands for NULL in this field.
    std::string NullIf;
    // Kept for the field-map text; this program always leaves it false.
    bool Flag = false;
};

// One destination item: the fields that receive the selected source
// columns, their formats and NULL markers, and the writer of a run.
class TDestOptions : public TDataConvertModel {
public:
    TDestOptions();
    ~TDestOptions() override;
    TDestOptions(const TDestOptions&) = delete;
    TDestOptions& operator=(const TDestOptions&) = delete;

    std::string ClassName() const override { return "TDestOptions"; }
    bool IsSame(const TDataConvertModel& other) const override;

    virtual void CreateWriters() {}
    virtual void DestroyWriters() { FCurrentWriter = nullptr; }
    virtual void SelectWriter() = 0;
    virtual bool WritesData() const { return true; }
    virtual std::string GetDestName() const = 0;
    virtual std::string GetItemName() const = 0;
    virtual void AddAllFieldsAutoFormat() = 0;
    // Refresh, then SelectWriter; the run takes CurrentWriter afterwards.
    virtual void PrepareConvert();

    void ClearFields();
    void AddField(const TDestItemInfo& info);
    // Keeps the format only for a field the date matcher calls a date.
    void AddFieldAutoFormat(const TDestItemInfo& info);
    std::string FieldName(int i) const;
    std::string FieldFormat(int i) const;
    std::string FieldNullIf(int i) const;
    int FieldCount() const { return FFieldNames.Count(); }
    // The date format that the field's parser detects in a sample column;
    // empty for a field that is not a date or time field.
    std::string SuggestFormat(const std::string& fieldName, int column, const TSampleRows& samples) const;
    // The formats a user may choose for a field; empty without date fields.
    TStringList FormatNames() const;
    const TStringList& FieldNames() const { return FFieldNames; }
    const TStringList& Formats() const { return FFormats; }
    const TStringList& NullMarkers() const { return FNullMarkers; }

    // Borrowed by the run; owned by this object or its subclass.
    TDataWriter* CurrentWriter() const { return FCurrentWriter; }

    // Run flags of a many-to-one map: several sources share this
    // destination, which is prepared at the first and finished at the last.
    bool SharedDestination = false;
    bool IsFirstItem = false;
    bool IsLastItem = false;

protected:
    // The matcher that AddFieldAutoFormat asks; none means no date fields.
    virtual const TDateFormatMatcher* DateMatcher() const { return nullptr; }

    TDataWriter* FCurrentWriter = nullptr;

private:
    TStringList FFieldNames;
    TStringList FFormats;
    TStringList FNullMarkers;
};
