#pragma once

#include "util/UStringList.h"

#include <string>
#include <vector>

// The per-user store of flags, recent lists and saved connections: one ini
// file (XDG_CONFIG_HOME/Kestrova/registry.ini) with one section per key path
// such as "Software\Kestrova\Tabrelay". It may hold passwords, so it is
// private to the user (0600). Every change rewrites the file atomically
// under a lock, so two processes never corrupt it.

std::string RegistryFilePath();

void WriteRegString(const std::string& key, const std::string& name, const std::string& value);
// The value, or empty text; a missing value is created empty.
std::string ReadRegString(const std::string& key, const std::string& name);
// Empty when the key or the value is missing; creates nothing.
std::vector<unsigned char> ReadRegBinary(const std::string& key, const std::string& name);
void WriteRegBinary(const std::string& key, const std::string& name, const std::vector<unsigned char>& bytes);
// The names of the direct subkeys of a key, in store order.
TStringList RegSubKeys(const std::string& key);
// The name=value pairs of a key, in store order.
TStringList RegReadValues(const std::string& key);
