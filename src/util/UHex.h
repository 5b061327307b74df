#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes as hexadecimal text, and back: one implementation for every place
// that stores or binds bytes as text.

// The value of one hexadecimal digit (either case), or -1.
int HexDigitValue(char c);
// Appends two digits per byte.
void AppendHex(std::string& out, std::string_view bytes, bool upperCase);
std::string BytesToHex(std::string_view bytes, bool upperCase);
// The bytes of a text of hexadecimal digit pairs; empty for any other character
// or an odd count.
std::optional<std::string> HexToBytes(std::string_view hex);
