/*
 * Routes the database writer's structure requests to its table structure, each giving an empty or
 * no-op result when none is set.
 */
#include "engine/UDBWriter.h"

#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"

TDBWriter::TDBWriter() : FCreator(std::make_unique<TSqlCreator>()) {}

TDBWriter::~TDBWriter() = default;

TStringList TDBWriter::FieldNames()
{
    // Returned by value, so the caller gets a copy of the structure's names.
    return FTableStruct ? FTableStruct->FieldNames : TStringList();
}

bool TDBWriter::NeedsSourceSample()
{
    // False without a structure, so no sample is read.
    return FTableStruct && FTableStruct->HasAutoDetectDateFormat();
}

void TDBWriter::ReadSourceSample(const TSampleRows& samples)
{
    if (FTableStruct)
        FTableStruct->ReadSourceSample(samples);
}

void TDBWriter::InitBySourceTableStruct(TTableStruct& sourceStruct)
{
    if (FTableStruct)
        FTableStruct->TakeSourceTypes(sourceStruct);
}

void TDBWriter::SetTableStruct(TTableStruct* tableStruct)
{
    FTableStruct = tableStruct;
    // The builder is rebound on every call, null included, so writer and builder follow the same
    // structure.
    FCreator->SetTableStruct(tableStruct);
}

std::string TDBWriter::ImportMode() const
{
    return FTableStruct ? FTableStruct->ImportMode : std::string();
}
