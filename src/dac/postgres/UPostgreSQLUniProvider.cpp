/*
 * Hands out a new, caller-owned TPgConnectionImpl each time a connection implementation is
 * requested.
 */
#include "dac/postgres/UPostgreSQLUniProvider.h"

#include "dac/postgres/UPgConnectionImpl.h"

std::unique_ptr<TConnectionImpl> TPostgreSQLUniProvider::CreateConnectionImpl()
{
    return std::make_unique<TPgConnectionImpl>();
}
