#include "db/postgres/UPostgresWriter.h"
