/*
 * Owns the destination options; the description appends their lines after the base line.
 */
#include "model/UDestSetOptions.h"

TDestSetOptions::TDestSetOptions(std::string itemType, std::unique_ptr<TDestOptions> destOptions)
    : FItemType(std::move(itemType)), FDestOptions(std::move(destOptions))
{
}

std::string TDestSetOptions::GetDescription() const
{
    return TDataConvertModel::GetDescription() + "\r\n" + FDestOptions->GetDescription();
}
