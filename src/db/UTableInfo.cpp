#include "db/UTableInfo.h"

void TTableInfo::Clear()
{
    *this = TTableInfo();
}
