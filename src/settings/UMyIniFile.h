#pragma once

#include "settings/UIniFile.h"

// The reader of the user's ini files (session files, connection settings):
// a string value longer than 307 200 characters is refused, because a cut
// one (a query, say) would silently mean something else.
class TMyIniFile : public TIniFile {
public:
    static constexpr std::size_t MaxValueLength = 307200;

    using TIniFile::TIniFile;
    // Raises ETabrelayError naming the key and the limit for a longer value.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const override;
};
