#pragma once

#include "engine/UFlatFileWriter.h"
#include "engine/USqlCreator.h"

#include <string>

// Writes the statements a transfer would execute, with literal values, to
// a file instead of changing the database: a "Replace" load starts with
// "delete from" (never a truncate), then one statement per row.
class TSqlWriter : public TFlatFileWriter {
public:
    std::string ClassName() const override { return "TSqlWriter"; }

    TSqlCreator& Creator() { return FCreator; }
    // Binds the creator to the destination structure (borrowed) and takes
    // its columns as FieldNames.
    void SetTableStruct(TTableStruct* tableStruct);
    // The file-writer part, then the number columns of the source.
    void InitBySourceTableStruct(TTableStruct& sourceStruct) override;
    bool NeedsSourceSample() override { return true; }
    void ReadSourceSample(const TSampleRows& samples) override;

    // Builds the statement first, so an unusable statement leaves an
    // existing file untouched.
    void BeforeWork() override;
    void BeginRecord() override { FCurrent = FTemplate; }
    // A NULL becomes the literal null whatever the column's type.
    void SetValue(int column, const std::string& text, bool isNull = false) override;
    void Write() override { WriteText(FCurrent); }
    const std::string& Template() const { return FTemplate; }

private:
    TSqlCreator FCreator;
    std::string FTemplate;
    std::string FCurrent;
};
