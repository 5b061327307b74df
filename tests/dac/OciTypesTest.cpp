/*
 * Tests the Oracle type layer. OciField maps a described column to a TField type, size, precision
 * and scale. The number, date and floating-point helpers turn OCI values into exact text or time
 * stamps, and dates back again. The cases pin the boundaries where the mapping changes type and
 * the exact text each value must produce.
 */
#include "dac/oracle/UOciTypes.h"

#include "dac/UDatabaseError.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace Oci;
using enum TFieldType;

namespace {

// Builds a describe result named "C". Precision, scale, data size and character size default to 0
// and the charset form to implicit, so each case sets only what its type uses.
TOciColumnDesc Column(ub2 type, int precision = 0, int scale = 0, int dataSize = 0, int charSize = 0,
                      ub1 form = SQLCS_IMPLICIT)
{
    TOciColumnDesc d;
    d.Name = "C";
    d.DataType = type;
    d.Precision = precision;
    d.Scale = scale;
    d.DataSize = dataSize;
    d.CharSize = charSize;
    d.CharsetForm = form;
    return d;
}

} // namespace

TEST(OciTypes, MapsEveryColumnTypeToAField)
{
    // Size, Precision and Scale are the values the field must report, with 0 wherever a type
    // carries none.
    struct TCase {
        const char* What;
        TOciColumnDesc Desc;
        // UseUnicode turns CHAR and VARCHAR2 into ftWideString. NCHAR forms are wide without it,
        // and ROWID stays ftString with it.
        bool UseUnicode;
        TFieldType Type;
        // Text size is CharSize when non-zero and DataSize otherwise: 80 bytes for 20 characters
        // gives 20, and 30 bytes with no character size gives 30. RAW reports its byte count;
        // numbers, dates, LONG and LOBs report 0.
        int Size, Precision, Scale;
    };
    // Integer NUMBERs move from ftSmallint to ftInteger to ftLargeint at precisions 5 and 10, and
    // become ftFMTBcd from 19 digits or with any positive scale. A negative scale adds its digits:
    // NUMBER(3,-2) holds 3 + 2 = 5 digits and maps as a precision-5 ftInteger with scale 0. Scale
    // -127 means FLOAT when a precision is set, and a NUMBER without precision when it is 0. Types
    // not handled, such as BFILE, still give a field typed ftUnknown.
    const std::vector<TCase> cases = {
        {"NUMBER(1)", Column(SQLT_NUM, 1, 0), false, ftSmallint, 0, 1, 0},
        {"NUMBER(4)", Column(SQLT_NUM, 4, 0), false, ftSmallint, 0, 4, 0},
        {"NUMBER(5)", Column(SQLT_NUM, 5, 0), false, ftInteger, 0, 5, 0},
        {"NUMBER(9)", Column(SQLT_NUM, 9, 0), false, ftInteger, 0, 9, 0},
        {"NUMBER(10)", Column(SQLT_NUM, 10, 0), false, ftLargeint, 0, 10, 0},
        {"NUMBER(18)", Column(SQLT_NUM, 18, 0), false, ftLargeint, 0, 18, 0},
        {"NUMBER(19)", Column(SQLT_NUM, 19, 0), false, ftFMTBcd, 0, 19, 0},
        {"NUMBER(38) (INTEGER)", Column(SQLT_NUM, 38, 0), false, ftFMTBcd, 0, 38, 0},
        {"NUMBER(10,2)", Column(SQLT_NUM, 10, 2), false, ftFMTBcd, 0, 10, 2},
        {"NUMBER(2,1)", Column(SQLT_NUM, 2, 1), false, ftFMTBcd, 0, 2, 1},
        {"NUMBER(3,-2) holds 5 digits", Column(SQLT_NUM, 3, -2), false, ftInteger, 0, 5, 0},
        {"NUMBER(8,-2) holds 10 digits", Column(SQLT_NUM, 8, -2), false, ftLargeint, 0, 10, 0},
        {"NUMBER without precision", Column(SQLT_NUM, 0, -127), false, ftFMTBcd, 0, 0, 0},
        {"FLOAT(126)", Column(SQLT_NUM, 126, -127), false, ftFloat, 0, 126, 0},
        {"FLOAT(10)", Column(SQLT_NUM, 10, -127), false, ftFloat, 0, 10, 0},
        {"BINARY_FLOAT", Column(SQLT_IBFLOAT), false, ftFloat, 0, 0, 0},
        {"BINARY_DOUBLE", Column(SQLT_IBDOUBLE), false, ftFloat, 0, 0, 0},
        {"VARCHAR2(20 CHAR)", Column(SQLT_CHR, 0, 0, 80, 20), false, ftString, 20, 0, 0},
        {"VARCHAR2(30 BYTE)", Column(SQLT_CHR, 0, 0, 30, 30), false, ftString, 30, 0, 0},
        {"VARCHAR2 without a character size", Column(SQLT_CHR, 0, 0, 30, 0), false, ftString, 30, 0, 0},
        {"CHAR(3)", Column(SQLT_AFC, 0, 0, 3, 3), false, ftString, 3, 0, 0},
        {"VARCHAR2 with UseUnicode", Column(SQLT_CHR, 0, 0, 10, 10), true, ftWideString, 10, 0, 0},
        {"CHAR with UseUnicode", Column(SQLT_AFC, 0, 0, 1, 1), true, ftWideString, 1, 0, 0},
        {"NVARCHAR2(50)", Column(SQLT_CHR, 0, 0, 100, 50, SQLCS_NCHAR), false, ftWideString, 50, 0, 0},
        {"NCHAR(2)", Column(SQLT_AFC, 0, 0, 4, 2, SQLCS_NCHAR), false, ftWideString, 2, 0, 0},
        {"DATE", Column(SQLT_DAT, 0, 0, 7), false, ftDateTime, 0, 0, 0},
        {"TIMESTAMP(6)", Column(SQLT_TIMESTAMP, 0, 6, 11), false, ftTimeStamp, 0, 0, 6},
        {"TIMESTAMP(9) WITH TIME ZONE", Column(SQLT_TIMESTAMP_TZ, 0, 9, 13), false, ftTimeStampOffset, 0, 0, 9},
        {"TIMESTAMP WITH LOCAL TIME ZONE", Column(SQLT_TIMESTAMP_LTZ, 0, 6, 11), false, ftTimeStampOffset, 0, 0, 6},
        {"TIMESTAMP by its internal code", Column(SQLT_TIMESTAMP_INTERNAL, 0, 3), false, ftTimeStamp, 0, 0, 3},
        {"INTERVAL YEAR TO MONTH", Column(SQLT_INTERVAL_YM, 2, 0), false, ftInterval, 0, 2, 0},
        {"INTERVAL DAY TO SECOND", Column(SQLT_INTERVAL_DS, 2, 6), false, ftInterval, 0, 2, 6},
        {"RAW(16)", Column(SQLT_BIN, 0, 0, 16), false, ftVarBytes, 16, 0, 0},
        {"LONG", Column(SQLT_LNG), false, ftMemo, 0, 0, 0},
        {"LONG RAW", Column(SQLT_LBI), false, ftBlob, 0, 0, 0},
        {"CLOB", Column(SQLT_CLOB, 0, 0, 4000), false, ftOraClob, 0, 0, 0},
        {"NCLOB", Column(SQLT_CLOB, 0, 0, 4000, 0, SQLCS_NCHAR), false, ftOraClob, 0, 0, 0},
        {"BLOB", Column(SQLT_BLOB, 0, 0, 4000), false, ftOraBlob, 0, 0, 0},
        // Sized for the universal rowid of an index-organised table, whatever the describe says.
        {"ROWID", Column(SQLT_RDD, 0, 0, 10), false, ftString, 4000, 0, 0},
        {"ROWID without a size", Column(SQLT_RDD), false, ftString, 4000, 0, 0},
        {"ROWID stays text with UseUnicode", Column(SQLT_RDD, 0, 0, 10), true, ftString, 4000, 0, 0},
        {"object type", Column(108), false, ftUnknown, 0, 0, 0},
        {"BFILE", Column(SQLT_BFILEE), false, ftUnknown, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        const TField f = OciField(c.Desc, c.UseUnicode);
        // Types are compared through FieldTypeName, so a mismatch prints names rather than enum
        // numbers.
        EXPECT_EQ(FieldTypeName(f.DataType()), FieldTypeName(c.Type)) << c.What;
        EXPECT_EQ(f.Size(), c.Size) << c.What;
        EXPECT_EQ(f.Precision(), c.Precision) << c.What;
        EXPECT_EQ(f.Scale(), c.Scale) << c.What;
        // The column name is carried into the field unchanged.
        EXPECT_EQ(f.FieldName(), "C") << c.What;
    }
}

TEST(OciTypes, NumbersBecomeDecimalTextWithEveryDigit)
{
    struct TCase {
        std::vector<unsigned char> Bytes; // Oracle's internal NUMBER form
        const char* Text;
    };
    // Each case pairs a stored NUMBER with the exact text expected. The text never uses an
    // exponent, so a power of ten prints all its zeros. Fractions keep a leading 0, no trailing
    // zeros are left, and the two infinities print as words.
    const std::vector<TCase> cases = {
        {{0x80}, "0"},
        {{0xC1, 0x02}, "1"},
        {{0xC1, 0x0B}, "10"},
        {{0xC2, 0x02}, "100"},
        {{0xC2, 0x0B}, "1000"},
        {{0xCB, 0x02}, "100000000000000000000"},
        {{0xC0, 0x33}, "0.5"},
        {{0xBF, 0x0B}, "0.001"},
        {{0xC1, 0x02, 0x02}, "1.01"},
        {{0xC2, 0x02, 0x18, 0x2E, 0x3D}, "123.456"},
        {{0x3E, 0x64, 0x66}, "-1"},
        {{0x3D, 0x64, 0x4E, 0x38, 0x29, 0x66}, "-123.456"},
        {{0x3F, 0x60, 0x66}, "-0.05"},
        // 38 significant digits: 20 mantissa bytes, and a negative one without terminator.
        {{0xD3, 0x0D, 0x23, 0x39, 0x4F, 0x5B, 0x0D, 0x23, 0x39, 0x4F, 0x5B,
          0x0D, 0x23, 0x39, 0x4F, 0x5B, 0x0D, 0x23, 0x39, 0x4F, 0x5B},
         "12345678901234567890123456789012345678.9"},
        {{0x2C, 0x59, 0x43, 0x2D, 0x17, 0x0B, 0x59, 0x43, 0x2D, 0x17, 0x0B,
          0x59, 0x43, 0x2D, 0x17, 0x0B, 0x59, 0x43, 0x2D, 0x17, 0x0B},
         "-12345678901234567890123456789012345678.9"},
        {{0xFF, 0x65}, "Infinity"},
        {{0x00}, "-Infinity"},
        // A digit of 100 (a number not stored in normal form) carries into the pair before it.
        {{0xC1, 0x02, 0x65}, "2"},
        {{0xC1, 0x64, 0x65}, "100"},
        {{0xC0, 0x65}, "1"},
        {{0x3E, 0x64, 0x01, 0x66}, "-2"},
    };
    // The text is compared exactly, so any change in trimming, sign or digit count fails here.
    for (const TCase& c : cases)
        EXPECT_EQ(OciNumberToText(c.Bytes.data(), c.Bytes.size()), c.Text) << c.Text;
    // A digit byte beyond 100 is damage, not a value.
    for (std::vector<unsigned char> damaged : {std::vector<unsigned char>{0xC1, 0x66}, {0xC1, 0x00}, {0x3E, 0x00}})
        EXPECT_THROW(OciNumberToText(damaged.data(), damaged.size()), EDatabaseError);
}

TEST(OciTypes, DatesConvertBothWaysIncludingYearsBeforeChrist)
{
    struct TCase {
        std::array<unsigned char, 7> Bytes;
        const char* Text; // canonical
    };
    const std::vector<TCase> cases = {
        {{120, 124, 1, 5, 11, 21, 31}, "2024-01-05 10:20:30"}, {{119, 199, 12, 31, 24, 60, 60}, "1999-12-31 23:59:59"},
        {{100, 101, 1, 1, 1, 1, 1}, "0001-01-01 00:00:00"},    {{100, 99, 12, 31, 1, 1, 1}, "0001-12-31 00:00:00 BC"},
        {{53, 88, 1, 1, 1, 1, 1}, "4712-01-01 00:00:00 BC"},   {{199, 199, 12, 31, 24, 60, 60}, "9999-12-31 23:59:59"},
    };
    // Each case is a seven-byte DATE value. It is converted to a TSQLTimeStamp and printed in
    // canonical form, with BC for years before year 1, and must convert back to the same bytes.
    for (const TCase& c : cases) {
        const TSQLTimeStamp ts = OciDateToTimeStamp(c.Bytes.data());
        EXPECT_EQ(FormatSQLTimeStamp(ts, true, true), c.Text);
        std::array<unsigned char, 7> back{};
        // ASSERT ends the case when conversion back is refused, because comparing the bytes would
        // then mean nothing.
        ASSERT_TRUE(OciDateFromTimeStamp(ts, back.data())) << c.Text;
        EXPECT_EQ(back, c.Bytes) << c.Text;
    }

    // What DATE cannot hold is refused, so that a time stamp binds instead.
    const std::vector<const char*> refused = {"10000-01-01 00:00:00", "4713-01-01 00:00:00 BC", "2024-01-01 24:00:00"};
    // The refused values lie beyond year 9999, before 4712 BC, or at hour 24. ParseSQLTimeStamp
    // must accept each one, so that the refusal comes from OciDateFromTimeStamp alone.
    for (const char* text : refused) {
        auto ts = ParseSQLTimeStamp(text);
        ASSERT_TRUE(ts) << text;
        // Left uninitialised, because nothing is read from it after a refusal.
        unsigned char d[7];
        EXPECT_FALSE(OciDateFromTimeStamp(*ts, d)) << text;
    }
}

// Floating-point text is the shortest that reads back as the same value, and NaN and the
// infinities get fixed words.
TEST(OciTypes, BinaryFloatsBecomeTheShortestExactText)
{
    EXPECT_EQ(OciDoubleToText(0.1), "0.1");
    EXPECT_EQ(OciDoubleToText(-2.5e-300), "-2.5e-300");
    // A BINARY_FLOAT is not widened first: 0.1f would read 0.10000000149011612.
    EXPECT_EQ(OciFloatToText(0.1f), "0.1");
    EXPECT_EQ(OciDoubleToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(OciDoubleToText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(OciFloatToText(std::numeric_limits<float>::infinity()), "Infinity");
}
