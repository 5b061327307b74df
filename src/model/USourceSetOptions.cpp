/*
 * Builds the source side from an item type and source options it takes ownership of. Null options
 * are refused.
 */
#include "model/USourceSetOptions.h"

#include "util/UExceptions.h"

TSourceSetOptions::TSourceSetOptions(std::string itemType, std::unique_ptr<TSourceOptions> options)
    : FItemType(std::move(itemType)), FOptions(std::move(options))
{
    if (!FOptions)
        throw ETabrelayError("TSourceSetOptions needs source options");
}
