/*
 * Reads ini string values like its base reader, but refuses a value longer than MaxValueLength
 * characters by raising ETabrelayError instead of returning it. Values within the limit in bytes
 * come back at once; longer ones are counted again in UTF-8 characters.
 */
#include "settings/UMyIniFile.h"

#include "util/UExceptions.h"

std::string TMyIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    std::string v = TIniFile::ReadString(section, key, def);
    // A byte count within the limit cannot hide a character count over it, so the character count
    // is skipped.
    if (v.size() <= MaxValueLength)
        return v;
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    std::size_t chars = 0;
    for (char c : v)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++chars;
    // For example, 400 000 bytes that hold 200 000 two-byte characters pass here.
    if (chars <= MaxValueLength)
        return v;
    throw ETabrelayError("The value of " + std::string(key) + " in section [" + std::string(section) + "] of " +
                         FileName() + " has " + std::to_string(chars) + " characters, more than the limit of " +
                         std::to_string(MaxValueLength) + "; shorten it (a long query can become a view).");
}
