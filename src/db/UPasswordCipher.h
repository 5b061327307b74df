#pragma once

#include <string>
#include <string_view>

// The obfuscated form of stored passwords ("Password", "SSHPassword" in the
// per-user store and in ini sections): DES-ECB under a key derived from a
// pass phrase, written as lower-case hexadecimal. It hides passwords from a
// casual look; it is not protection against anyone who has the program.
//
// Texts are UTF-8 and each byte counts as one character of the cipher. For
// ASCII this gives exactly the bytes of the older 16-bit form, so stored
// values stay interchangeable; any other character round-trips without loss
// (the 16-bit form kept only a low byte per character). Deciphered bytes
// that are not valid UTF-8 come from that older form and are read as
// Latin-1.
class TPasswordCipher {
public:
    // Raises "Error: the last char is NULL char." for a text ending in NUL.
    // An empty text gives an empty text.
    static std::string Encrypt(std::string_view plain);
    static std::string Encrypt(std::string_view plain, std::string_view passPhrase);
    // Raises EConvertError "Error: not a Hex String" for any character other
    // than a hexadecimal digit.
    static std::string Decrypt(std::string_view hex);
    static std::string Decrypt(std::string_view hex, std::string_view passPhrase);

    // The key text: upper-case hexadecimal MD5 of the pass phrase's first n
    // UTF-16LE bytes, n being its number of UTF-16 characters.
    static std::string KeyText(std::string_view passPhrase);
};
