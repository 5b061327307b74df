/*
 * Checks the data access layer's value types without any connection. Timestamp text is parsed into
 * a struct and printed back, and TField reads a raw value as each type. TParam keeps what it is
 * given as canonical text. The field type classes and names, and the rewrite done by
 * TranslateOracleSqlForStandin, are checked too. Each test builds its values in memory and
 * compares exact text.
 */
#include "dac/UField.h"
#include "dac/UFieldType.h"
#include "dac/UParam.h"
#include "dac/USQLTimeStamp.h"
#include "dac/oracle/UStandinSqlTranslator.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(SQLTimeStamp, CanonicalTextRoundTrips)
{
    struct Case {
        const char* text;
        bool date, time;
    } cases[] = {
        {"2024-02-29", true, false},
        {"1899-12-30 00:00:00", true, true},
        {"2100-01-01 23:59:59.123456", true, true},
        {"2024-01-31 10:00:00.000000001", true, true},
        {"1970-01-01 00:00:00-05:30", true, true},
        {"2038-01-19 03:14:08.5+09:30", true, true},
        {"0044-03-15 12:00:00 BC", true, true},
        {"12:34:56.789", false, true},
        {"10000-01-01", true, false},
    };
    // Parsing and then printing with the same date and time flags must give back the exact text,
    // including nine fraction digits, an offset, a BC year and a five-digit year.
    for (const auto& c : cases) {
        auto ts = ParseSQLTimeStamp(c.text);
        ASSERT_TRUE(ts) << c.text;
        EXPECT_EQ(FormatSQLTimeStamp(*ts, c.date, c.time), c.text);
    }
    auto bc = ParseSQLTimeStamp("0001-01-01 BC");
    ASSERT_TRUE(bc);
    EXPECT_EQ(bc->Year, 0); // astronomical numbering: 1 BC is year 0
    auto tz = ParseSQLTimeStamp("2024-06-01 08:00:00-03:30");
    ASSERT_TRUE(tz);
    EXPECT_TRUE(tz->HasOffset);
    // -03:30 is -(3 * 60 + 30), which is -210 minutes.
    EXPECT_EQ(tz->OffsetMinutes, -210);
    auto frac = ParseSQLTimeStamp("2024-06-01 08:00:00.012");
    ASSERT_TRUE(frac);
    EXPECT_EQ(frac->Fractions, 12000000u); // ".012" is 12 ms, not 12 ns or 120 ms
}

TEST(SQLTimeStamp, RejectsMalformedText)
{
    // Each string fails in its own way: empty, year only, month 13, day 32, hour 25, no seconds, a
    // word, trailing characters, and BC after a time alone; in every case the parser returns an
    // empty result.
    for (const char* bad : {"", "2024", "2024-13-01", "2024-01-32", "2024-01-01 25:00:00", "2024-01-01 10:00",
                            "infinity", "2024-01-01x", "10:00:00 BC junk"})
        EXPECT_FALSE(ParseSQLTimeStamp(bad)) << bad;
}

TEST(Field, ReadsValuesAsEachType)
{
    TField n("N", TFieldType::ftFMTBcd);
    std::string big = "-123456789012345678901234567890.000000001";
    // More digits than a 64-bit integer holds: the string form keeps every one of them, while
    // AsLargeInt throws.
    n.SetValue(big.data(), big.size());
    EXPECT_EQ(n.AsString(), big); // every digit
    EXPECT_THROW(n.AsLargeInt(), EConvertError);

    TField i("I", TFieldType::ftInteger);
    std::string whole = "42.000";
    // A whole number with a zero fraction still reads as an integer.
    i.SetValue(whole.data(), whole.size());
    EXPECT_EQ(i.AsInteger(), 42);

    TField b("B", TFieldType::ftBlob);
    std::string hex = "\\x00ff41";
    // PgByteaHex decodes the "\x" text form, so six hex digits become three bytes.
    b.SetValue(hex.data(), hex.size(), TValueEncoding::PgByteaHex);
    EXPECT_EQ(b.AsBytes(), std::string("\x00\xff"
                                       "A",
                                       3));

    TField f("F", TFieldType::ftBoolean);
    std::string t = "t";
    f.SetValue(t.data(), t.size());
    EXPECT_TRUE(f.AsBoolean());
    f.SetNull();
    EXPECT_TRUE(f.IsNull());
    // A NULL field reads as an empty string.
    EXPECT_EQ(f.AsString(), "");

    TField d("D", TFieldType::ftDateTime);
    std::string bad = "not a date";
    d.SetValue(bad.data(), bad.size());
    try {
        d.AsSQLTimeStamp();
        FAIL();
    } catch (const EConvertError& e) {
        // The message names both the value and the field.
        EXPECT_STREQ(e.what(), "'not a date' of field D is not a valid date and time");
    }
}

TEST(Param, KeepsValuesInCanonicalText)
{
    TParam p("P");
    p.SetFloat(0.1);
    EXPECT_EQ(p.Value(), "0.1");
    p.SetFloat(1e300);
    EXPECT_EQ(p.Value(), "1e+300");
    // The lowest int64 is written as minus the largest minus one, because 9223372036854775808 does
    // not fit a long long literal.
    p.SetInteger(-9223372036854775807LL - 1);
    EXPECT_EQ(p.Value(), "-9223372036854775808");
    p.SetDecimal("-12345678901234567890123.000001");
    EXPECT_EQ(p.DataType(), TFieldType::ftFMTBcd);
    // Decimals refuse an empty string, a comma, two points, letters, a bare exponent and a lone
    // sign.
    for (const char* bad : {"", "1,5", "1.2.3", "abc", "1e", "-"})
        EXPECT_THROW(p.SetDecimal(bad), EConvertError) << bad;
    p.SetDecimal("1.5e-7");
    for (const char* special : {"NaN", "Infinity", "-Infinity"}) {
        p.SetDecimal(special);
        EXPECT_EQ(p.Value(), special);
    }
    // Only the exact spellings NaN, Infinity and -Infinity are accepted; any other case, sign or
    // suffix throws.
    for (const char* bad : {"nan", "Inf", "+NaN", "Infinity1"})
        EXPECT_THROW(p.SetDecimal(bad), EConvertError) << bad;

    p.SetDateTime(*ParseSQLTimeStamp("2024-01-31 10:00:00.25-08:00"), TFieldType::ftTimeStampOffset);
    EXPECT_EQ(p.Value(), "2024-01-31 10:00:00.25-08:00");
    p.SetDateTime(*ParseSQLTimeStamp("2024-01-31 10:00:00"), TFieldType::ftDate);
    EXPECT_EQ(p.Value(), "2024-01-31");

    // 3 << 20 is 3,145,728 bytes, and the whole stream must be kept.
    std::istringstream big(std::string(3 << 20, 'x'));
    p.LoadFromStream(big, TFieldType::ftMemo);
    EXPECT_EQ(p.Value().size(), 3u << 20);
    // SetNull records the type it is given, so a NULL still carries its type.
    p.SetNull(TFieldType::ftInteger);
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.DataType(), TFieldType::ftInteger);
}

TEST(FieldType, ClassesAndNames)
{
    using enum TFieldType;
    EXPECT_EQ(FieldTypeName(ftTimeStampOffset), "ftTimeStampOffset");
    EXPECT_EQ(FieldTypeOfName("ftOraClob"), ftOraClob);
    EXPECT_EQ(FieldTypeOfName("nonsense"), ftUnknown);
    for (auto t : {ftVarBytes, ftBlob, ftGraphic, ftOraBlob})
        EXPECT_TRUE(IsBinaryLargeObjectType(t));
    for (auto t : {ftMemo, ftFmtMemo, ftOraClob, ftWideMemo})
        EXPECT_TRUE(IsTextLargeObjectType(t));
    for (auto t : {ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset})
        EXPECT_TRUE(IsDateTimeType(t));
    EXPECT_FALSE(IsLargeObjectType(ftBytes));
    EXPECT_TRUE(IsBytesType(ftBytes));
    EXPECT_FALSE(IsNumberType(ftString));
    EXPECT_TRUE(IsNumberType(ftFMTBcd));
}

TEST(StandinSqlTranslator, RewritesOnlyOracleOnlyConstructs)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"select * from T where ROWNUM <= 10", "select * from T LIMIT 10"},
        {"select * from T where a = 1 and rownum<=5;", "select * from T where a = 1 LIMIT 5;"},
        {"select count(1) from (select * from T where ROWNUM <= 10) a",
         "select count(1) from (select * from T LIMIT 10) a"},
        {"select * from (select * from T order by 1) limited_rows where ROWNUM <= 3",
         "select * from (select * from T order by 1) limited_rows LIMIT 3"},
        {"select * from T where rownum < 5", "select * from T LIMIT 4"},
        {"select * from T where rownum <= 10 order by 1", "select * from T where rownum <= 10 order by 1"},
        {"select sysdate from dual", "select oracle.sysdate() from dual"},
        {"select SYSDATE - 1, 'sysdate', \"SYSDATE\" from dual -- sysdate",
         "select oracle.sysdate() - 1, 'sysdate', \"SYSDATE\" from dual -- sysdate"},
        {"select oracle.sysdate(), t.sysdate from t", "select oracle.sysdate(), t.sysdate from t"},
        {"select 'where rownum <= 3' from dual", "select 'where rownum <= 3' from dual"},
    };
    // Only a ROWNUM limit that closes a query level and a bare sysdate are rewritten: "< 5"
    // becomes LIMIT 4, while a limit followed by order by, string literals, quoted identifiers,
    // comments and qualified names stay unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(TranslateOracleSqlForStandin(c.in), c.out) << c.in;
}

TEST(Field, HexOfBytesWhateverTheyArrivedAs)
{
    TField pg("B", TFieldType::ftBlob);
    std::string text = "\\x000aff7f";
    pg.SetValue(text.data(), text.size(), TValueEncoding::PgByteaHex);
    // bytea hex text and raw bytes give the same upper-case hex, and a NULL gives an empty string.
    EXPECT_EQ(pg.AsHex(), "000AFF7F");

    TField raw("R", TFieldType::ftVarBytes);
    std::string bytes("\x00\x0a\xff\x7f", 4);
    raw.SetValue(bytes.data(), bytes.size());
    EXPECT_EQ(raw.AsHex(), "000AFF7F");

    raw.SetNull();
    EXPECT_EQ(raw.AsHex(), "");
}
