/*
 * Requires the convert type's item map package to be a TItemMapUIPackage, throwing otherwise. It
 * is handed to the execute package in the constructor, so it is set before any binding.
 */
#include "ui/wizard/UBatchConvertUIPackage.h"

#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "util/UExceptions.h"

TBatchConvertUIPackage::TBatchConvertUIPackage(const TConvertTypeOptions& type) : TConvertUIPackage(type)
{
    const auto* itemMap = dynamic_cast<const TItemMapUIPackage*>(&ItemMap());
    if (!itemMap)
        throw ETabrelayError("TBatchConvertUIPackage: the convert type has no item map page");
    Execute().ItemMap = itemMap;
}
