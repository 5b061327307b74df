#include "settings/UDBImportSettings.h"

#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

#include <cstdint>

std::string TDBImportSettings::FDefaultFieldType;
std::string TDBImportSettings::FWriteMethod = TDBImportSettings::Batch;
int TDBImportSettings::FBatchRows = TDBImportSettings::DefaultBatchRows;
std::string TDBImportSettings::FCommit = TDBImportSettings::CommitUnit;
bool TDBImportSettings::FSourceSnapshot = true;
bool TDBImportSettings::FNullWords = false;
int TDBImportSettings::FParallelUnits = 1;

void TDBImportSettings::Load(const TIniFile* config)
{
    FDefaultFieldType = config ? config->ReadString("DBImport", "DefaultFieldType", "") : "";
    const std::string method = config ? LowerCase(Trim(config->ReadString("DBImport", "WriteMethod", ""))) : "";
    FWriteMethod = method.empty() ? Batch : method;
    const std::int64_t rows =
        config ? config->ReadInteger("DBImport", "BatchRows", DefaultBatchRows) : DefaultBatchRows;
    FBatchRows = rows >= 1 && rows <= 100000 ? static_cast<int>(rows) : DefaultBatchRows;
    const std::string commit = config ? LowerCase(Trim(config->ReadString("DBImport", "Commit", ""))) : "";
    FCommit = commit.empty() ? CommitUnit : commit;
    FSourceSnapshot = config ? config->ReadBool("DBImport", "SourceSnapshot", true) : true;
    FNullWords = config ? config->ReadBool("DBImport", "NullWords", false) : false;
    const std::int64_t units = config ? config->ReadInteger("DBImport", "ParallelUnits", 1) : 1;
    FParallelUnits = units >= 1 && units <= MaxParallelUnits ? static_cast<int>(units) : 1;
}

void TDBImportSettings::OverrideParallelUnits(int units)
{
    FParallelUnits = units;
}

const std::string& TDBImportSettings::DefaultFieldType()
{
    return FDefaultFieldType;
}

const std::string& TDBImportSettings::WriteMethod()
{
    return FWriteMethod;
}
