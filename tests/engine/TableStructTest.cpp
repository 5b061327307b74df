#include "engine/UTableStruct.h"
#include "util/UExceptions.h"
#include "values/UDateFormatParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using enum TFieldType;

namespace {

// A PostgreSQL destination with the given columns and date formats.
void Fill(TTableStruct& s, const std::vector<std::string>& names, const std::vector<std::string>& formats = {})
{
    s.SetDBType("Postgres");
    for (const auto& n : names)
        s.FieldNames.Add(n);
    for (const auto& f : formats)
        s.DateFormats.Add(f);
}

std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETabrelayError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(TableStruct, AutoDetectTakesTheFormatTheSampleSuggests)
{
    TTableStruct s;
    Fill(s, {"a", "b", "c", "d", "e", "f"},
         {"a=auto detect", "b=DD/MM/YYYY", "c=Auto Detect", "d=AUTO DETECT", "e=auto detect", "f=auto detect",
          "gone=auto detect"});
    // The last recognised value decides: 31/01 cannot be month first.
    const TSampleRows samples = {
        {"2014-01-31 10:00:00", "2014-01-31", "", "01/02/2014", "2024-01-01 00:09:09.001107", "1899-12-31 23:59:59.5"},
        {"2014-02-01 11:30:00", "2014-02-01", "", "31/01/2014", "2024-01-01 00:10:10.00123",
         "9999-12-31 23:59:59.5-03:30"}};
    ASSERT_TRUE(s.HasAutoDetectDateFormat());
    s.ReadSourceSample(samples);
    EXPECT_EQ(s.DateFormats.Values("a"), "YYYY-MM-DD HH24:MI:SS");
    EXPECT_EQ(s.DateFormats.Values("b"), "DD/MM/YYYY"); // the user's choice, whatever the sample
    EXPECT_EQ(s.DateFormats.Values("d"), "DD/MM/YYYY");
    // Nothing to go by, or a last value of no known layout: each value is
    // detected on its own, since the default layout would cut the fractions
    // and offsets of every row.
    for (const char* column : {"c", "e", "f"})
        EXPECT_TRUE(TDateFormatParser::IsAutoDetect(s.DateFormats.Values(column))) << column;
    // A format for a column that is not written is left as it is.
    EXPECT_EQ(s.DateFormats.Values("gone"), "auto detect");
    EXPECT_TRUE(s.HasAutoDetectDateFormat());
}

TEST(TableStruct, SampleNarrowerThanTheColumnsFails)
{
    TTableStruct s;
    Fill(s, {"c0", "c1", "c2", "c3", "c4"}, {"c3=auto detect"});
    const TSampleRows samples = {{"1", "2", "3"}};
    EXPECT_EQ(Message([&] { s.ReadSourceSample(samples); }),
              "TTableStruct.ReadSourceSample, FieldName: c3 FieldIndex: 3 >  Source Column Count: 3 - 1");
    EXPECT_EQ(Message([&] { s.ReadSourceSampleForToFile(samples); }),
              "TTableStruct.ReadSourceSampleForToFile, FieldName: c3 FieldIndex: 3 >  Source Column Count: 3 - 1");

    // Nothing to detect, or nothing to detect from: nothing happens.
    TTableStruct quiet;
    Fill(quiet, {"c0", "c1", "c2", "c3"}, {"c3=DD/MM/YYYY"});
    EXPECT_NO_THROW(quiet.ReadSourceSample(samples));
    EXPECT_NO_THROW(s.ReadSourceSample({}));
}

TEST(TableStruct, SqlFileSamplingFindsDateAndNumberColumns)
{
    TTableStruct s;
    Fill(s, {"day", "month", "qty", "code", "mine", "auto", "blank"},
         {"mine=DD/MM/YYYY", "auto=auto detect", "blank="});
    const TSampleRows samples = {
        {"20140131", "201401", "1", "A1", "x", "abc", "5"},
        {"20140201", "201402", "N/A", "B2", "y", "def", "6"},
        {"", "", "2.5e3", "", "", "", ""},
    };
    s.ReadSourceSampleForToFile(samples);
    EXPECT_EQ(s.DateFormats.Values("day"), "YYYYMMDD");
    EXPECT_EQ(s.DateFormats.IndexOfName("month"), -1);
    // Explicit formats stay; "auto detect" stays a date column even when
    // the sample does not say which layout; an empty format is no date.
    EXPECT_EQ(s.DateFormats.Values("mine"), "DD/MM/YYYY");
    EXPECT_EQ(s.DateFormats.Values("auto"), "auto detect");
    EXPECT_EQ(s.DateFormats.IndexOfName("blank"), -1);
    EXPECT_EQ(s.SampledNumberFields.Items(), (std::vector<std::string>{"month", "qty", "blank"}));
}

TEST(TableStruct, NumericSampleColumns)
{
    struct Case {
        std::vector<std::string> values;
        bool numeric;
    } cases[] = {
        {{"1", "N/A", "", "2.5e3"}, true},
        {{"1", "1 000"}, false},
        {{"", "n/a"}, false}, // nothing to go by
        {{"-.5", "+3.", "1E-2"}, true},
        {{"$FF", "-$1a"}, true},
        {{"1e"}, false},
        {{"."}, false},
        {{" 1"}, false},
        {{"$"}, false},
        {{"0x1F"}, false},
        {{"1,5"}, false},
    };
    for (const auto& c : cases) {
        TSampleRows rows;
        for (const auto& v : c.values)
            rows.push_back({"other", v});
        EXPECT_EQ(TTableStruct::IsNumericSampleColumn(rows, 1), c.numeric) << c.values[0];
    }
}

TEST(TableStruct, ProjectedSamplesFollowTheSelectedColumns)
{
    // Destination columns b, a read source columns 2 and 0.
    const TSampleRows source = {{"2014-01-31", "x", "31/01/2014"}};
    const TSampleRows projected = TTableStruct::ProjectSamples(source, {2, 0});
    EXPECT_EQ(projected, (TSampleRows{{"31/01/2014", "2014-01-31"}}));
    TTableStruct s;
    Fill(s, {"b", "a"}, {"a=auto detect", "b=auto detect"});
    s.ReadSourceSample(projected);
    EXPECT_EQ(s.DateFormats.Values("a"), "YYYY-MM-DD");
    EXPECT_EQ(s.DateFormats.Values("b"), "DD/MM/YYYY");

    EXPECT_THROW(TTableStruct::ProjectSamples(source, {3}), ETabrelayError);
    EXPECT_THROW(TTableStruct::ProjectSamples(source, {-1}), ETabrelayError);
}

TEST(TableStruct, TypesKindAndReset)
{
    TTableStruct s;
    EXPECT_EQ(s.GetParser().ClassName(), "TDateFormatParser");
    s.SetDBType("Postgres");
    TDateFormatParser* parser = &s.GetParser();
    EXPECT_EQ(parser->ClassName(), "TPostgresDateFormatParser");
    s.SetDBType("Postgres");
    EXPECT_EQ(&s.GetParser(), parser); // same kind: the same parser
    s.SetDBType("Oracle");
    EXPECT_EQ(s.GetParser().ClassName(), "TOracleDateFormatParser");
    EXPECT_EQ(s.GetDBType(), "Oracle");

    s.FieldNames.SetCommaText("id,at,ID");
    s.FieldTypes = {{"id", ftInteger}, {"at", ftTimeStamp}, {"ID", ftString}};
    EXPECT_EQ(s.GetFieldTypeNames().Items(),
              (std::vector<std::string>{"id=ftInteger", "at=ftTimeStamp", "ID=ftString"}));
    EXPECT_TRUE(s.IsDateField("AT"));
    EXPECT_FALSE(s.IsDateField("ID"));
    EXPECT_THROW(s.IsDateField("nope"), ETabrelayError);
    EXPECT_EQ(s.GetFieldType("nope"), ftUnknown);

    s.SchemaName = "public";
    s.TableName = "t";
    s.ImportMode = "Append";
    s.UpdateKey = "id";
    s.DateFormats.SetValue("at", "auto detect");
    s.Reset();
    EXPECT_TRUE(s.SchemaName.empty() && s.TableName.empty() && s.UpdateKey.empty());
    EXPECT_EQ(s.ImportMode, "Replace");
    EXPECT_TRUE(s.FieldNames.Empty() && s.FieldTypes.empty() && s.DateFormats.Empty());
    EXPECT_EQ(s.GetDBType(), "Oracle"); // the kind belongs to the connection, not the table
}
