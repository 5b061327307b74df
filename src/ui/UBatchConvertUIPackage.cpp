/*
 * Checks at construction that the convert type has an item map package and hands it to the execute
 * package.
 */
#include "ui/UBatchConvertUIPackage.h"

#include "ui/UConvertExecuteUIPackage.h"
#include "ui/UItemMapUIPackage.h"
#include "util/UExceptions.h"

TBatchConvertUIPackage::TBatchConvertUIPackage(const TConvertTypeOptions& type) : TConvertUIPackage(type)
{
    const auto* itemMap = dynamic_cast<const TItemMapUIPackage*>(&ItemMap());
    // A type whose item map is some other package is refused here, before any page uses it.
    if (!itemMap)
        throw ETabrelayError("TBatchConvertUIPackage: the convert type has no item map page");
    Execute().ItemMap = itemMap;
}
