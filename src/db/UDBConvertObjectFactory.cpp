/*
 * Derives the transfer's database kind by normalising the attached connection's provider name.
 */
#include "db/UDBConvertObjectFactory.h"

#include "dac/UConnection.h"
#include "db/UDBKind.h"

std::string TDBConvertObjectFactory::GetDBKind() const
{
    return FConnection ? NormalizeKind(FConnection->ProviderName()) : std::string();
}
