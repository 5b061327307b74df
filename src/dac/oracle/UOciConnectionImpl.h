#pragma once

#include "dac/UConnectionImpl.h"

// The Oracle client library back end (being written).
class TOciConnectionImpl : public TConnectionImpl {
public:
    void Connect(const TConnection& settings) override;
    void Disconnect() override {}
    bool Connected() const override { return false; }
    std::string ServerVersion() const override { return {}; }
    void StartTransaction() override {}
    void Commit() override {}
    void Rollback() override {}
    bool InTransaction() const override { return false; }
    std::unique_ptr<TQueryImpl> CreateQuery() override { return nullptr; }
    TSqlDialect Dialect() const override { return TSqlDialect::Oracle; }
};
