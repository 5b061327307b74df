/*
 * Writes one SQL statement per row to a file: BeforeWork builds the statement template,
 * BeginRecord copies it, and each SetValue replaces one column's parameter with its literal before
 * Write emits the text.
 */
#include "engine/USqlWriter.h"

#include "engine/UTableStruct.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

void TSqlWriter::SetTableStruct(TTableStruct* tableStruct)
{
    FCreator.SetTableStruct(tableStruct);
    // SetValue's column indexes follow this list, the same order Prepare uses.
    FFieldNames = tableStruct->FieldNames;
}

void TSqlWriter::InitBySourceTableStruct(TTableStruct& sourceStruct)
{
    TFileWriter::InitBySourceTableStruct(sourceStruct);
    FCreator.SetNumberFieldTypes(FSourceFieldTypes);
    if (TTableStruct* s = FCreator.GetTableStruct())
        s->TakeSourceTypes(sourceStruct);
}

void TSqlWriter::ReadSourceSample(const TSampleRows& samples)
{
    FCreator.ReadSourceSampleForToFile(samples);
}

void TSqlWriter::BeforeWork()
{
    TTableStruct* s = FCreator.GetTableStruct();
    if (!s)
        throw ETabrelayError("TSqlWriter.BeforeWork: no destination table structure");
    // Set before any row, since the creator reads NullWords on every substitution.
    FCreator.NullWords = Settings.NullWords;
    FTemplate = FCreator.GetSql() + ";\r\n";
    OpenFile();
    // Only an explicit "Replace" empties the table; an empty mode appends.
    if (LowerCase(s->ImportMode) == "replace")
        WriteText(FCreator.GetDeleteSql() + ";\r\n");
}

void TSqlWriter::SetValue(int column, const std::string& text, bool isNull)
{
    FCurrent = FCreator.SubstituteLiteral(FCurrent, column, text, isNull);
}
