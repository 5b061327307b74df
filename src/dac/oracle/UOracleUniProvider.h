#pragma once

#include "dac/UUniProvider.h"

// The Oracle provider. Its back end is chosen explicitly (TOracleSettings):
// the Oracle client library loaded at run time, or the PostgreSQL stand-in
// used by tests. It never falls back from one to the other.
class TOracleUniProvider : public TUniProvider {
public:
    std::string ClassName() const override { return "TOracleUniProvider"; }
    std::unique_ptr<TConnectionImpl> CreateConnectionImpl() override;
};
