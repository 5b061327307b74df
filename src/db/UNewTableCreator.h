#pragma once

#include "db/UDestTableCreator.h"

// Prepares the create-table dialog for a new, empty table.
class TNewTableCreator : public TDestTableCreator {
public:
    using TDestTableCreator::TDestTableCreator;

    // No columns yet, in the schema the browser shows (else the default one).
    std::unique_ptr<TTableInfo> PrepareEmpty();
};
