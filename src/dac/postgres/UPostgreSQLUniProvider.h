/*
 * Declares the PostgreSQL provider, which names its class and overrides TUniProvider to create
 * connection implementations.
 */
#pragma once

#include "dac/UUniProvider.h"

// The PostgreSQL provider, over libpq.
class TPostgreSQLUniProvider : public TUniProvider {
public:
    std::string ClassName() const override { return "TPostgreSQLUniProvider"; }
    std::unique_ptr<TConnectionImpl> CreateConnectionImpl() override;
};
