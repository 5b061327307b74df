#include "db/oracle/UOracleWriter.h"
