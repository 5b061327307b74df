#pragma once

#include "dac/UFieldType.h"
#include "engine/UDataWriter.h"
#include "util/UStringList.h"

#include <map>
#include <string>

// A data writer whose rows go to a file: the file name (with date macros),
// its encoding name and the destination and source column lists.
class TFileWriter : public TDataWriter {
public:
    // Keeps the name as given and its expansion of "#yyyy#"-style macros.
    void SetFileName(const std::string& name);
    const std::string& FileName() const { return FFileName; }
    const std::string& FileNameTemplate() const { return FFileNameTemplate; }
    void SetEncoding(const std::string& name) { FEncoding = name; }
    const std::string& Encoding() const { return FEncoding; }
    void SetFieldNames(const TStringList& names) { FFieldNames = names; }
    void SetSourceFieldNames(const TStringList& names) { FSourceFieldNames = names; }
    const TStringList& SourceFieldNames() const { return FSourceFieldNames; }
    const std::map<std::string, TFieldType>& SourceFieldTypes() const { return FSourceFieldTypes; }
    const std::string& SourceTableName() const { return FSourceTableName; }

    TStringList FieldNames() override { return FFieldNames; }
    // "To File: " + FileName.
    std::string Description() override { return "To File: " + FFileName; }
    bool NeedsSourceTableStruct() override { return true; }
    // Source table name, column names and a copy of the column types.
    void InitBySourceTableStruct(TTableStruct& sourceStruct) override;

protected:
    std::string FSourceTableName;
    std::string FEncoding;
    std::string FFileNameTemplate;
    std::string FFileName;
    TStringList FFieldNames;
    TStringList FSourceFieldNames;
    std::map<std::string, TFieldType> FSourceFieldTypes;
};
