#include "db/UPasswordCipher.h"
#include "settings/UIniFile.h"
#include "settings/USecuritySettings.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// Vectors computed outside the program: MD5 with python's hashlib over the
// first n bytes of the pass phrase's UTF-16LE form, DES-ECB with
// `openssl enc -des-ecb -nopad` keyed by the first 8 characters of that
// digest's upper-case hex text.
struct Vector {
    const char* plain;
    const char* passPhrase;
    const char* hex;
};
const Vector Vectors[] = {
    {"secret12", "31415", "e9e5e66fa7510622"},
    {"tiger", "31415", "a0bcd30a1b093a24"},
    {"Passw0rd!", "31415", "5bf891851fb413af66825de9bb9c648b"},
    {"p\xC3\xA4ssw\xC3\xB6rd", "31415", "198297eaedd9338002de74e474b2d3d9"}, // UTF-8 bytes
    {"tiger", "27182", "4278d76c2045fa68"},
};

} // namespace

TEST(PasswordCipher, KeyTextHashesHalfOfTheUtf16Bytes)
{
    struct Case {
        const char* passPhrase;
        const char* key;
    } cases[] = {
        {"31415", "63893628BBE6DC20CF1CC73102A416B1"},
        {"27182", "503CCB49237E93D04E1CFF9F73B962C2"},
        {"\xC3\xBC"
         "1234",
         "6E335017E15D0E8A513701AACE25B8D1"}, // a character above ASCII
        {"\xF0\x9F\x98\x80"
         "12",
         "713B431F5CAA0D142BEA157989C96852"}, // a surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPasswordCipher::KeyText(c.passPhrase), c.key) << c.passPhrase;
}

TEST(PasswordCipher, MatchesIndependentlyComputedVectors)
{
    for (const auto& v : Vectors) {
        EXPECT_EQ(TPasswordCipher::Encrypt(v.plain, v.passPhrase), v.hex) << v.plain;
        EXPECT_EQ(TPasswordCipher::Decrypt(v.hex, v.passPhrase), v.plain) << v.hex;
    }
}

TEST(PasswordCipher, RoundTripsAndPadsToWholeBlocks)
{
    struct Case {
        std::string plain;
        std::size_t hexLength;
    } cases[] = {
        {"", 0},
        {"a", 16},
        {"1234567", 16},
        {"12345678", 16},
        {"123456789", 32},
        {"with \"quotes\" = and ; [brackets]", 64},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80", 32}, // 3+3+3+1+4 UTF-8 bytes
        {std::string("in\0side", 7), 16},
    };
    for (const auto& c : cases) {
        const std::string hex = TPasswordCipher::Encrypt(c.plain, "31415");
        EXPECT_EQ(hex.size(), c.hexLength) << c.plain;
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
        EXPECT_EQ(TPasswordCipher::Decrypt(hex, "31415"), c.plain) << hex;
    }
    EXPECT_NE(TPasswordCipher::Encrypt("tiger", "31415"), TPasswordCipher::Encrypt("tiger", "31515"));
    // Only the first n UTF-16LE bytes are hashed: of five digits the last two
    // never reach the key.
    EXPECT_EQ(TPasswordCipher::KeyText("31415"), TPasswordCipher::KeyText("31499"));
}

TEST(PasswordCipher, DecryptAcceptsUpperCaseAndIgnoresPartialBlocks)
{
    EXPECT_EQ(TPasswordCipher::Decrypt("E9E5E66FA7510622", "31415"), "secret12");
    // Only whole 8-byte blocks count: a trailing byte or lone digit is ignored.
    EXPECT_EQ(TPasswordCipher::Decrypt("e9e5e66fa7510622ab", "31415"), "secret12");
    EXPECT_EQ(TPasswordCipher::Decrypt("e9e5e66fa7510622a", "31415"), "secret12");
    EXPECT_EQ(TPasswordCipher::Decrypt("e9e5e66fa75106", "31415"), "");
}

TEST(PasswordCipher, ReadsLatin1PasswordsOfTheOlderForm)
{
    // The older form stored "pässwörd" as one byte per character (Latin-1);
    // those bytes are not UTF-8 and come back as the same characters.
    EXPECT_EQ(TPasswordCipher::Decrypt("bb9eb4f85a0e2e9b", "31415"), "p\xC3\xA4ssw\xC3\xB6rd");
}

TEST(PasswordCipher, RejectsBadInput)
{
    for (const char* hex : {"zz", "e9e5e66fa751062g", "e9e5 e66fa7510622", "0x12345678abcdef00", "-1"}) {
        try {
            TPasswordCipher::Decrypt(hex, "31415");
            ADD_FAILURE() << hex << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "Error: not a Hex String") << hex;
        }
    }
    try {
        TPasswordCipher::Encrypt(std::string("abc\0", 4), "31415");
        ADD_FAILURE() << "a trailing NUL was accepted";
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Error: the last char is NULL char.");
    }
}

TEST(PasswordCipher, UsesThePassPhraseOfConfigIni)
{
    TTempDir dir;
    WriteWholeFile(dir.File("config.ini"), "[Security]\r\nPassPhrase=27182\r\n");
    TIniFile config(dir.File("config.ini"));
    TSecuritySettings::Load(&config);
    EXPECT_EQ(TSecuritySettings::PassPhrase(), "27182");
    EXPECT_EQ(TPasswordCipher::Encrypt("tiger"), "4278d76c2045fa68");

    WriteWholeFile(dir.File("config.ini"), "[Security]\r\nPassPhrase=\r\n");
    TIniFile empty(dir.File("config.ini"));
    TSecuritySettings::Load(&empty);
    EXPECT_EQ(TSecuritySettings::PassPhrase(), TSecuritySettings::DefaultPassPhrase);

    TSecuritySettings::Load(nullptr);
    EXPECT_EQ(TSecuritySettings::PassPhrase(), "31415");
    EXPECT_EQ(TPasswordCipher::Encrypt("tiger"), "a0bcd30a1b093a24");
    EXPECT_EQ(TPasswordCipher::Decrypt("a0bcd30a1b093a24"), "tiger");
}
