#include "settings/UMyIniFile.h"

std::string TMyIniFile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view def) const
{
    std::string v = TIniFile::ReadString(section, key, def);
    // Count characters, not bytes, and never cut a UTF-8 sequence in half.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;
        if (chars++ == MaxValueLength) {
            v.resize(i);
            break;
        }
    }
    return v;
}
