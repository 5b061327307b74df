#include "db/UPasswordCipher.h"

#include "settings/USecuritySettings.h"
#include "util/UExceptions.h"
#include "util/UHex.h"

#include <nettle/des.h>
#include <nettle/md5.h>

#include <cstdint>

namespace {

constexpr std::size_t BlockSize = 8;

// The length of the valid UTF-8 sequence at s[i] with its code point in cp,
// or 0 when none starts there.
int DecodeOne(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
        return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t MinOf[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MinOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool IsValidUtf8(std::string_view s)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < s.size();) {
        const int len = DecodeOne(s, i, cp);
        if (len == 0)
            return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view s)
{
    std::string out;
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// The little-endian bytes of the text's UTF-16 form and its length in
// UTF-16 characters.
std::string Utf16LE(std::string_view s, std::size_t& units)
{
    std::string out;
    units = 0;
    auto put = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
        ++units;
    };
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const int len = DecodeOne(s, i, cp);
        // A byte that starts no valid sequence stands for itself (Latin-1).
        if (len == 0)
            cp = static_cast<unsigned char>(s[i]);
        i += len == 0 ? 1 : static_cast<std::size_t>(len);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

void SetKey(des_ctx& ctx, std::string_view passPhrase)
{
    std::string key = TPasswordCipher::KeyText(passPhrase);
    if (key.size() < DES_KEY_SIZE)
        key.resize(DES_KEY_SIZE, '\0');
    // nettle ignores the parity bits, as DES does. Its answer only flags
    // weak keys, which hexadecimal digits never form; the key is set anyway.
    (void)des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key.data()));
}

} // namespace

std::string TPasswordCipher::KeyText(std::string_view passPhrase)
{
    std::size_t units = 0;
    const std::string wide = Utf16LE(passPhrase, units);
    // Only the first half of the UTF-16 bytes is hashed: that is how the key
    // has always been built, and stored passwords depend on it.
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, units, reinterpret_cast<const std::uint8_t*>(wide.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&md5, MD5_DIGEST_SIZE, digest);
    return BytesToHex(std::string_view(reinterpret_cast<const char*>(digest), MD5_DIGEST_SIZE), true);
}

std::string TPasswordCipher::Encrypt(std::string_view plain)
{
    return Encrypt(plain, TSecuritySettings::PassPhrase());
}

std::string TPasswordCipher::Decrypt(std::string_view hex)
{
    return Decrypt(hex, TSecuritySettings::PassPhrase());
}

std::string TPasswordCipher::Encrypt(std::string_view plain, std::string_view passPhrase)
{
    if (plain.empty())
        return "";
    // Trailing NULs are padding on the way back, so such a text could not
    // come back whole.
    if (plain.back() == '\0')
        throw ETabrelayError("Error: the last char is NULL char.");
    des_ctx ctx;
    SetKey(ctx, passPhrase);
    std::string data(plain);
    data.resize((data.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
    std::string cipher(data.size(), '\0');
    des_encrypt(&ctx, data.size(), reinterpret_cast<std::uint8_t*>(cipher.data()),
                reinterpret_cast<const std::uint8_t*>(data.data()));
    return BytesToHex(cipher, false);
}

std::string TPasswordCipher::Decrypt(std::string_view hex, std::string_view passPhrase)
{
    for (char c : hex)
        if (HexDigitValue(c) < 0)
            throw EConvertError("Error: not a Hex String");
    // A lone trailing digit makes no byte.
    std::string bytes = *HexToBytes(hex.substr(0, hex.size() / 2 * 2));
    bytes.resize(bytes.size() / BlockSize * BlockSize);
    if (bytes.empty())
        return "";
    des_ctx ctx;
    SetKey(ctx, passPhrase);
    std::string plain(bytes.size(), '\0');
    des_decrypt(&ctx, bytes.size(), reinterpret_cast<std::uint8_t*>(plain.data()),
                reinterpret_cast<const std::uint8_t*>(bytes.data()));
    while (!plain.empty() && plain.back() == '\0')
        plain.pop_back();
    return IsValidUtf8(plain) ? plain : Latin1ToUtf8(plain);
}
