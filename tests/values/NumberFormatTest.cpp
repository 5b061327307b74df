/*
 * Tests the number format parser. DetectNumberFormat names the dialect a value is written in, and
 * RewriteNumber turns the value into a plain number under that dialect. Detection depends on the
 * settings' decimal separator only where a comma could be either grouping or a decimal point. The
 * rewritten text is the same under both settings and for both the DB and SQL kinds.
 */
#include "ValuesTestSettings.h"

#include "util/UExceptions.h"
#include "values/UNumberFormatParser.h"

#include <gtest/gtest.h>

using enum TNumberFormat;

// Ordinals 0 to 7 follow the enum order, so casting an int gives the matching name.
TEST(NumberFormatParser, NamesAndOrdinals)
{
    const char* names[] = {"nfUndefined", "nfNethedland", "nfBoolean",    "nfHex",
                           "nfDollar",    "nfNumberInt",  "nfNumberLong", "nfNormal"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(NumberFormatName(static_cast<TNumberFormat>(i)), names[i]);
}

TEST(NumberFormatParser, DetectsTheDialectUnderEitherDecimalSeparator)
{
    struct Case {
        const char* value;
        TNumberFormat dot;   // "." decimal settings
        TNumberFormat comma; // "," decimal settings
    } cases[] = {
        {"5-", nfNethedland, nfNethedland},
        {"-5", nfNormal, nfNormal},
        {"1,5", nfNethedland, nfNethedland},
        {"12,50", nfNethedland, nfNethedland},
        {"1.234,5-", nfNethedland, nfNethedland},
        // Three digits after the comma: grouping, unless the locale or a
        // leading "0," says decimal.
        {"1,234", nfNormal, nfNethedland},
        {"0,125", nfNethedland, nfNethedland},
        {"1,234,567", nfNormal, nfNormal},
        {"1,234,5", nfNormal, nfNormal},
        {"1,", nfNormal, nfNormal},
        {"$1,234.50", nfDollar, nfDollar}, // a point after the comma: the comma groups thousands
        {"US$12.50", nfDollar, nfDollar},
        {" $5", nfDollar, nfDollar},
        {"1E5", nfHex, nfHex},
        {"DEADBEEF", nfHex, nfHex},
        {"1e5", nfNormal, nfNormal},
        {"123", nfNormal, nfNormal},
        {" 1F", nfNormal, nfNormal}, // hex digits only, untrimmed
        {"", nfNormal, nfNormal},
        {"Yes", nfBoolean, nfBoolean},
        {" no ", nfBoolean, nfBoolean},
        {"TRUE", nfBoolean, nfBoolean},
        {"y", nfBoolean, nfBoolean},
        {"是", nfBoolean, nfBoolean},
        {"否", nfBoolean, nfBoolean},
        {"maybe", nfNormal, nfNormal},
        {"NumberInt(5)", nfNumberInt, nfNumberInt},
        {" NumberLong(42)", nfNumberLong, nfNumberLong},
        {"numberlong(42)", nfNormal, nfNormal},
        {"'12'", nfNormal, nfNormal},
    };
    // A trailing minus marks the comma-decimal dialect. Hex needs upper-case digits only, so "1e5"
    // stays a normal number. Boolean words are trimmed and matched without regard to case.
    // NumberInt and NumberLong match only in that exact case, after leading spaces.
    TNumberFormatParser dot(DotSettings()), comma(CommaSettings());
    for (const auto& c : cases) {
        EXPECT_EQ(dot.DetectNumberFormat(c.value), c.dot) << c.value;
        EXPECT_EQ(comma.DetectNumberFormat(c.value), c.comma) << c.value;
    }
}

TEST(NumberFormatParser, RewritesToPlainNumbersWhateverTheKindAndSettings)
{
    // nfNethedland drops points, turns the comma into the decimal point and moves a trailing minus
    // to the front, so "$1,234.50" read that way gives "$1.23450". nfNormal drops commas.
    // nfBoolean gives 1 for a yes word and 0 for anything else. Hex "1E5" is 1×256 + 14×16 + 5 =
    // 485. Results up to 999999999999999 are written as integers, and larger ones in exponent
    // form. One pair of quotes is stripped, doubled quotes inside collapse, the inner text is
    // trimmed, and a lone quote stays.
    struct Case {
        const char* value;
        TNumberFormat format;
        const char* expected;
    } cases[] = {
        {"5-", nfNethedland, "-5"},
        {"1.234,5-", nfNethedland, "-1234.5"},
        {"2.000,25", nfNethedland, "2000.25"},
        {"1,234", nfNethedland, "1.234"},
        {"$1,234.50", nfNethedland, "$1.23450"},
        {"$1,234.50", nfDollar, "1234.50"},
        {"1,234", nfNormal, "1234"},
        {"1,234,567.25", nfNormal, "1234567.25"},
        {"1.5", nfNormal, "1.5"},
        {"-0.000125", nfNormal, "-0.000125"},
        {"1.5", nfUndefined, "1.5"},
        {"Yes", nfBoolean, "1"},
        {" TRUE ", nfBoolean, "1"},
        {"是", nfBoolean, "1"},
        {"否", nfBoolean, "0"},
        {"maybe", nfBoolean, "0"},
        {"1E5", nfHex, "485"},
        {"38D7EA4C67FFF", nfHex, "999999999999999"},
        {"38D7EA4C68000", nfHex, "1E15"},
        {"FFFFFFFFFFFFFFFF", nfHex, "1.84467440737096E19"},
        {"US$12.50", nfDollar, "12.50"},
        {"$ 7", nfDollar, "7"},
        {"NumberInt(7)", nfNumberInt, "7"},
        {"NumberLong(42)", nfNumberLong, "42"},
        {"NumberLong(42) ", nfNumberLong, "42)"}, // cut before trimming
        {"'12'", nfNormal, "12"},
        {"\"12\"", nfNormal, "12"},
        {"'1''2'", nfNormal, "1'2"},
        {"' 12 '", nfNormal, "12"},
        {"'", nfNormal, "'"},
    };
    // SQL text and bound texts must read the same on every machine: "." and
    // no grouping, also under a comma-decimal locale.
    TNumberFormatParser dot(DotSettings()), comma(CommaSettings());
    for (const TNumberFormatParser* parser : {&dot, &comma})
        for (const char* kind : {"DB", "SQL"})
            for (const auto& c : cases)
                EXPECT_EQ(parser->RewriteNumber(c.value, c.format, kind), c.expected)
                    << c.value << " kind " << kind << (parser == &dot ? " dot" : " comma");
}

TEST(NumberFormatParser, DetectThenRewrite)
{
    struct Case {
        const char* value;
        const char* dot;
        const char* comma;
    } cases[] = {
        {"1,234", "1234", "1.234"},
        {"1.234", "1.234", "1.234"},
        {"1,5", "1.5", "1.5"},
        {"0,125", "0.125", "0.125"},
        {"1.234,5-", "-1234.5", "-1234.5"},
        // Both separators: the one written last is the decimal one.
        {"12,345.67", "12345.67", "12345.67"},
        {"1,234,567.89", "1234567.89", "1234567.89"},
        {"1.234.567,89", "1234567.89", "1234567.89"},
    };
    // Where a comma is ambiguous, the settings decide: "1,234" becomes 1234 under dot settings and
    // 1.234 under comma settings.
    TNumberFormatParser dot(DotSettings()), comma(CommaSettings());
    for (const auto& c : cases) {
        EXPECT_EQ(dot.RewriteNumber(c.value, dot.DetectNumberFormat(c.value), "SQL"), c.dot) << c.value;
        EXPECT_EQ(comma.RewriteNumber(c.value, comma.DetectNumberFormat(c.value), "SQL"), c.comma) << c.value;
    }
}

TEST(NumberFormatParser, InvalidHexRaisesAConversionError)
{
    TNumberFormatParser parser(DotSettings());
    // Empty text, letters outside hex, a point, more than sixteen digits and a 0x prefix must all
    // raise EConvertError rather than give a number.
    for (const char* bad : {"", "XYZ", "1.5", "10000000000000000", "0x1F"})
        EXPECT_THROW(parser.RewriteNumber(bad, nfHex, "DB"), EConvertError) << bad;
}
