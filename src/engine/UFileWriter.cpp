/*
 * Keeps a file writer's name and its macro expansion, and copies the table name, column names and
 * types of the source structure.
 */
#include "engine/UFileWriter.h"

#include "db/UDBHelper.h"
#include "engine/UTableStruct.h"

void TFileWriter::SetFileName(const std::string& name)
{
    FFileNameTemplate = name;
    // A name without '#' has no macro and is kept as is.
    FFileName = name.find('#') == std::string::npos ? name : ExpandDateMacros(name);
}

void TFileWriter::InitBySourceTableStruct(TTableStruct& sourceStruct)
{
    // Each call replaces the source lists of the previous one.
    FSourceTableName = sourceStruct.TableName;
    FSourceFieldNames = sourceStruct.FieldNames;
    FSourceFieldTypes = sourceStruct.FieldTypes;
}
