#include "dac/oracle/UOciConnectionImpl.h"

#include "dac/UDatabaseError.h"

void TOciConnectionImpl::Connect(const TConnection&)
{
    throw EDatabaseError("The Oracle client back end is not available yet");
}
