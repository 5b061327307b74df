#pragma once

#include "settings/UDBImportSettings.h"
#include "settings/UIniFile.h"

#include <initializer_list>
#include <utility>

// config.ini's section [DBImport] for the scope of a test: the keys given,
// every other key at its default; all defaults again when the scope ends.
class TScopedDBImport {
public:
    explicit TScopedDBImport(std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        TIniFile config(""); // in memory: never written
        for (const auto& [key, value] : keys)
            config.WriteString("DBImport", key, value);
        TDBImportSettings::Load(&config);
    }
    ~TScopedDBImport() { TDBImportSettings::Load(nullptr); }
    TScopedDBImport(const TScopedDBImport&) = delete;
    TScopedDBImport& operator=(const TScopedDBImport&) = delete;
};
