#include "engine/UOracleWriter.h"
