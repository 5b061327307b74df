#include "engine/UPostgresWriter.h"
