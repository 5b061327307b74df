#include "dac/UUniProvider.h"

// The parts are joined as they stand, so an empty name gives "UniProvider.TUniProvider".
std::string ProviderClassName(const std::string& providerName)
{
    return providerName + "UniProvider.T" + providerName + "UniProvider";
}
