#pragma once

#include "dac/UConnectionImpl.h"
#include "util/UObject.h"

#include <memory>
#include <string>

// A database client: registered by name ("PostgreSQLUniProvider.TPostgreSQLUniProvider")
// and asked for a connection implementation when a connection of its
// provider name is created.
class TUniProvider : public TObject {
public:
    virtual std::unique_ptr<TConnectionImpl> CreateConnectionImpl() = 0;
};

// "Oracle" gives "OracleUniProvider.TOracleUniProvider".
std::string ProviderClassName(const std::string& providerName);
