#pragma once

#include "engine/UDataWriter.h"

#include <memory>
#include <string>

class TSqlCreator;
class TTableStruct;

// A writer into one database table: the destination structure (borrowed)
// and the statement builder bound to it (owned).
class TDBWriter : public TDataWriter {
public:
    TDBWriter();
    ~TDBWriter() override;
    std::string ClassName() const override { return "TDBWriter"; }

    // The structure's column names; empty without a structure.
    TStringList FieldNames() override;
    // The source's column types decide which values go in as they are.
    void InitBySourceTableStruct(TTableStruct& sourceStruct) override;
    // A column whose date format is "auto detect" needs the sample.
    bool NeedsSourceSample() override;
    void ReadSourceSample(const TSampleRows& samples) override;

    void SetTableStruct(TTableStruct* tableStruct);
    TTableStruct* GetTableStruct() const { return FTableStruct; }
    TSqlCreator& Creator() { return *FCreator; }
    // The structure's import mode text; empty without a structure.
    std::string ImportMode() const;

protected:
    TTableStruct* FTableStruct = nullptr;
    std::unique_ptr<TSqlCreator> FCreator;
};
