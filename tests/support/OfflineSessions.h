#pragma once

#include "model/UDBToDBSessionObjectFactory.h"

// A session factory on unconnected database factories, made once per test
// program: saving, loading without refresh and comparing sessions need no
// database.
TDBToDBSessionObjectFactory& OfflineSessions();
