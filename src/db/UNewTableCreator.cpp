/*
 * Starts an empty table description whose schema is the dictionary's current schema, or its
 * default schema when the current one is blank.
 */
#include "db/UNewTableCreator.h"

#include "db/UDBDictionary.h"
#include "util/UStrUtils.h"

std::unique_ptr<TTableInfo> TNewTableCreator::PrepareEmpty()
{
    auto info = std::make_unique<TTableInfo>();
    TDBDictionary& dictionary = Dictionary();
    info->SchemaName =
        Trim(dictionary.CurrentSchema).empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema;
    return info;
}
