/*
 * Converts bytes to pairs of hexadecimal digits and back, high nibble first. AppendHex grows the
 * output once and fills it in place, and HexToBytes rejects an odd length or any non-digit as a
 * whole rather than keeping a partial result.
 */
#include "util/UHex.h"

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendHex(std::string& out, std::string_view bytes, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::size_t at = out.size();
    out.resize(at + bytes.size() * 2);
    // Iterating as unsigned char keeps b from 0 to 255, so b >> 4 indexes the digit table without
    // a negative value.
    for (unsigned char b : bytes) {
        out[at++] = digits[b >> 4];
        out[at++] = digits[b & 15];
    }
}

std::string BytesToHex(std::string_view bytes, bool upperCase)
{
    std::string r;
    AppendHex(r, bytes, upperCase);
    return r;
}

std::optional<std::string> HexToBytes(std::string_view hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    std::string r(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < r.size(); ++i) {
        int hi = HexDigitValue(hex[2 * i]), lo = HexDigitValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // The first digit is the high nibble: "fF" gives 15 * 16 + 15 = 255.
        r[i] = static_cast<char>(hi * 16 + lo);
    }
    return r;
}
