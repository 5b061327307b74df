#pragma once

#include "engine/UUniDBWriter.h"

// The writer into PostgreSQL: the common behaviour; PostgreSQL needs no
// check before writing and commits each statement on its own.
class TPostgresWriter : public TUniDBWriter {
public:
    std::string ClassName() const override { return "TPostgresWriter"; }
};
