/*
 * Builds the SQL that writes one table's rows and turns row values into SQL literals.
 * SetTableStruct binds the structure and picks the database helper and lexer dialect. Prepare,
 * which GetSql runs, then fills one TColumn per structure column with its parameter name, class
 * and value expression, and the column-indexed calls read only that cache. ParseNumber fixes each
 * column's number format on its first value after Prepare. For SQL files, SubstituteLiteral picks
 * a literal from the column's null state, typedness and class, and ReplaceParam splices it over
 * every whole reference to the column's parameter, or over its whole value expression.
 */
#include "engine/USqlCreator.h"

#include "db/UDBHelper.h"
#include "engine/UTableStruct.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UHex.h"
#include "util/UStrUtils.h"
#include "values/UValueText.h"

#include <algorithm>
#include <array>

namespace {

// A derived name is 26 characters, "_" and three digits: 30 characters while the counter stays
// below 1000.
constexpr std::size_t ParamHeadChars = 26;

// The name after `n` when `n` is taken: its first 26 characters, "_" and a
// three-digit counter that continues the one `n` already carries.
std::string NextParamName(const std::string& n)
{
    const std::string head = LeftChars(n, ParamHeadChars);
    const std::string_view rest = std::string_view(n).substr(head.size());
    long long counter = 1;
    // A suffix is continued only when it starts exactly at character 27. A 30-character name
    // ending "_004" gives its first 26 characters plus "_005", while "AMOUNT" and also
    // "AMOUNT_001" fit inside the head and just get "_001" appended.
    if (rest.size() > 1 && rest[0] == '_' &&
        std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (auto k = TryStrToInt(rest.substr(1)))
            counter = *k + 1;
    }
    std::string r = head + "_";
    AppendPadded(r, counter, 3);
    return r;
}

// CR and LF become blanks: a literal spans one line of the SQL file.
std::string FlattenLineBreaks(std::string s)
{
    // Each character is replaced one for one, so "a\r\nb" becomes "a  b" with two blanks and the
    // length is kept.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return s;
}

// "'&" becomes "&", then line breaks blanks.
std::string CleanLiteralText(const std::string& value)
{
    // Dates and numbers pass through here; text columns go through StringLiteral, which does the
    // "'&" step but keeps line breaks.
    return FlattenLineBreaks(value.find("'&") == std::string::npos ? value : ReplaceAll(value, "'&", "&"));
}

// The exact match first, so that "ID" and "id" stay apart, then any case;
// the upsert helper picks its key the same way.
int IndexOfColumn(const TStringList& names, const std::string& name)
{
    // A case-exact hit wins even when another name earlier in the list matches ignoring case.
    for (int i = 0; i < names.Count(); ++i)
        if (names[i] == name)
            return i;
    return names.IndexOf(name);
}

} // namespace

// The regional settings go to the number parser, which detects and rewrites number formats in
// ParseNumber.
TSqlCreator::TSqlCreator(const TRegionalSettings& settings) : FNumberParser(settings) {}

TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TTableStruct* tableStruct)
{
    // A null pointer is stored as it is, and the Struct() call on the next line then raises.
    FStruct = tableStruct;
    FHelper = NewDBHelper(Struct().GetDBType());
    // Any database type containing "postgres" selects the PostgreSQL dialect and boolean literals;
    // every other type is lexed as Oracle.
    FIsPostgres = PosText("postgres", Struct().GetDBType()) != std::string::npos;
    FDialect = FIsPostgres ? TSqlDialect::PostgreSQL : TSqlDialect::Oracle;
    // With the cache empty, every column-indexed call raises until the next Prepare, so no column
    // data of the previous structure is used.
    FColumns.clear();
}

TTableStruct& TSqlCreator::Struct() const
{
    if (!FStruct)
        throw ETabrelayError("TSqlCreator: no table structure is set");
    return *FStruct;
}

void TSqlCreator::ReadSourceSampleForToFile(const TSampleRows& samples)
{
    // The structure does the detection. FDateFields is refilled here from its DateFormats names,
    // and ClassifyColumns rebuilds it from the same list on Prepare.
    Struct().ReadSourceSampleForToFile(samples);
    FDateFields.Clear();
    for (int i = 0; i < Struct().DateFormats.Count(); ++i)
        FDateFields.Add(Struct().DateFormats.Names(i));
}

void TSqlCreator::SetNumberFieldTypes(const std::map<std::string, TFieldType>& typeMap)
{
    FExternalNumberFields.Clear();
    // Only names of a number type are kept. ClassifyColumns uses this list in place of the
    // structure's sampled number fields when it has any name, and only when the structure has no
    // field types.
    for (const auto& [name, type] : typeMap)
        if (IsNumberType(type))
            FExternalNumberFields.Add(name);
}

void TSqlCreator::Prepare()
{
    TTableStruct& s = Struct();
    // Clearing the parser caches and rebuilding FColumns from defaults makes a second Prepare,
    // such as a second GetSql, start every column's number format undecided again.
    s.GetParser().ClearCaches();
    FColumns.assign(static_cast<std::size_t>(s.FieldNames.Count()), TColumn{});
    for (int i = 0; i < s.FieldNames.Count(); ++i) {
        TColumn& c = FColumns[static_cast<std::size_t>(i)];
        c.Name = s.FieldNames[i];
        c.Type = s.GetFieldType(c.Name);
        c.DateFormat = s.DateFormats.Values(c.Name);
        // A column without an entry keeps HasNullMarker false, so no value of it is ever taken as
        // its marker.
        const int marker = s.NullMarkers.IndexOfName(c.Name);
        c.HasNullMarker = marker >= 0;
        if (c.HasNullMarker)
            c.NullMarker = s.NullMarkers.ValueFromIndex(marker);
        // SourceType is read only for typed columns; untyped ones keep ftUnknown.
        c.Typed = s.TakesTypedValues(i);
        if (c.Typed)
            c.SourceType = s.SourceFieldTypes[static_cast<std::size_t>(i)];
    }
    // The order matters: value expressions embed ParamRef and depend on Class, so both are set
    // before the loop below.
    BuildParamNames();
    ClassifyColumns();
    // NumberFormats start undecided: the TColumn defaults above.
    FValueExprs.Clear();
    for (TColumn& c : FColumns) {
        const std::string expr = BuildValueExpr(c, s.FieldDBTypes.Values(c.Name));
        // Where the bare reference sits inside the expression, e.g. 2 for "F(:D,'fmt')". It is
        // npos when the expression does not contain the reference, and ReplaceParam then never
        // widens to the whole expression.
        c.ParamRefOffset = expr.find(c.ParamRef);
        FValueExprs.Add(expr);
    }
}

void TSqlCreator::BuildParamNames()
{
    FParamNames.Clear();
    for (TColumn& c : FColumns) {
        // When several columns give the same parameter name, later ones are renamed until unused:
        // three columns yielding "X" become X, X_001 and X_001_001.
        std::string n = MakeParamName(c.Name);
        while (FParamNames.IndexOf(n) >= 0)
            n = NextParamName(n);
        // ParamRef and FParamNames share their index with FColumns, which ParamName and
        // ReplaceParam rely on.
        c.ParamRef = ":" + n;
        FParamNames.Add(std::move(n));
    }
}

void TSqlCreator::ClassifyColumns()
{
    const TTableStruct& s = Struct();
    FDateFields.Clear();
    FNumberFields.Clear();
    FLobFields.Clear();
    // Without field types, as for SQL-file output from a sample, classes come from the detected
    // date formats and the number lists, and no column becomes Lob.
    if (s.FieldTypes.empty()) {
        for (int i = 0; i < s.DateFormats.Count(); ++i)
            FDateFields.Add(s.DateFormats.Names(i));
        // The list from SetNumberFieldTypes wins when it has any name; otherwise the sample's
        // number fields are used.
        FNumberFields = FExternalNumberFields.Empty() ? s.SampledNumberFields : FExternalNumberFields;
        for (TColumn& c : FColumns) {
            // A name in both lists is a date, since the date test comes first.
            if (IsDateField(c.Name))
                c.Class = TColumnClass::Date;
            else if (IsNumberField(c.Name))
                c.Class = TColumnClass::Number;
        }
        return;
    }
    for (TColumn& c : FColumns) {
        // With types, date-time is tested before number and large object, so each column takes the
        // first class that fits; the rest stay Other.
        if (IsDateTimeType(c.Type)) {
            c.Class = TColumnClass::Date;
            FDateFields.Add(c.Name);
        } else if (IsNumberType(c.Type)) {
            c.Class = TColumnClass::Number;
            FNumberFields.Add(c.Name);
        } else if (IsLargeObjectType(c.Type)) {
            c.Class = TColumnClass::Lob;
            FLobFields.Add(c.Name);
        }
    }
}

std::string TSqlCreator::BuildValueExpr(const TColumn& column, const std::string& dbType)
{
    // The parameter name without its leading ":".
    const std::string param = column.ParamRef.substr(1);
    // A large object gets the bare reference when the structure gives no database type, otherwise
    // the helper's GetParamRef form; it never gets a date template.
    if (column.Class == TColumnClass::Lob)
        return dbType.empty() ? column.ParamRef : FHelper->GetParamRef(param);
    // A typed date is in its exact form already: a template could only change it.
    if (column.Class == TColumnClass::Date && !column.Typed && FHelper->NeedsStringToDateFunction()) {
        // Without field types every detected date column is converted as a date-time.
        const TFieldType ft = Struct().FieldTypes.empty() ? TFieldType::ftDateTime : column.Type;
        // Empty for "auto detect", "detect per record" and no format: the
        // value is bound as it is and the database reads the text.
        std::string expr = Struct().GetParser().GetSqlDateExpression(column.DateFormat, ft, column.ParamRef,
                                                                     FHelper->GetStringToDateFunction(ft));
        // An empty expression falls through to the bare or helper-named parameter below.
        if (!expr.empty())
            return expr;
    }
    // Columns with a database type get the helper's GetParamName form, the rest the bare ":"
    // reference.
    return dbType.empty() ? column.ParamRef : FHelper->GetParamName(param);
}

std::string TSqlCreator::GetSql()
{
    // Prepare runs on every call, so the cache and number formats match the structure as it is
    // now.
    Prepare();
    // The mode is matched ignoring case; any other mode, "replace" and an empty one included,
    // yields the insert statement.
    const std::string mode = LowerCase(Struct().ImportMode);
    if (mode == "update")
        return BuildUpdateSql(RequireUpdateKey());
    if (mode == "upsert") {
        const TTableStruct& s = Struct();
        // Called only for its check; the helper receives the key by name.
        RequireUpdateKey();
        return FHelper->GetUpsertSql(s.SchemaName, s.TableName, FValueExprs, s.FieldNames, s.UpdateKey);
    }
    return BuildInsertSql();
}

int TSqlCreator::RequireUpdateKey() const
{
    const TTableStruct& s = Struct();
    // A key of blanks only counts as none.
    if (Trim(s.UpdateKey).empty())
        throw ETabrelayError("Import mode " + s.ImportMode + " of " + GetQualifiedTableName() +
                             " needs an update key column; without one every row of the table would be overwritten");
    // The returned index tells BuildUpdateSql which assignment goes into the where clause.
    const int key = IndexOfColumn(s.FieldNames, s.UpdateKey);
    if (key < 0)
        throw ETabrelayError(
            "The update key column " + s.UpdateKey + " of " + GetQualifiedTableName() +
            " is not among the columns written; without it every row of the table would be overwritten");
    return key;
}

std::string TSqlCreator::BuildInsertSql() const
{
    std::string values;
    // Values follow FColumns order, as GetColumnList does, so the nth value goes with the nth
    // name: columns A and B give "insert into T (A,B) \r\n  values (:A,:B) ", with the helper's
    // quoting and qualification.
    for (int i = 0; i < ColumnCount(); ++i) {
        if (i)
            values += ',';
        values += FValueExprs[i];
    }
    return "insert into " + GetQualifiedTableName() + " (" + GetColumnList() + ") \r\n  values (" + values + ") ";
}

std::string TSqlCreator::GetColumnList() const
{
    std::string names;
    for (const TColumn& c : FColumns) {
        if (!names.empty())
            names += ',';
        names += FHelper->QuoteName(c.Name);
    }
    return names;
}

bool TSqlCreator::HasPlainValues() const
{
    // True for zero columns; any expression other than the bare reference, such as a date template
    // or a helper parameter form, makes it false.
    for (int i = 0; i < ColumnCount(); ++i)
        if (FValueExprs[i] != FColumns[static_cast<std::size_t>(i)].ParamRef)
            return false;
    return true;
}

std::string TSqlCreator::BuildUpdateSql(int key) const
{
    std::string set, where;
    // Columns A, B, C with key 1 give "update T set A=:A,C=:C\r\nwhere B=:B ": the key column
    // appears only in the where clause.
    for (int i = 0; i < ColumnCount(); ++i) {
        const std::string assignment =
            FHelper->QuoteName(FColumns[static_cast<std::size_t>(i)].Name) + "=" + FValueExprs[i];
        if (i == key) {
            where = "where " + assignment + " ";
        } else {
            if (!set.empty())
                set += ',';
            set += assignment;
        }
    }
    return "update " + GetQualifiedTableName() + " set " + set + "\r\n" + where;
}

std::string TSqlCreator::GetTruncateSql() const
{
    return "truncate table " + GetQualifiedTableName();
}

std::string TSqlCreator::GetDeleteSql() const
{
    return "delete from " + GetQualifiedTableName();
}

std::string TSqlCreator::GetQualifiedTableName() const
{
    // FHelper exists only after SetTableStruct, so this raises the same message as Struct() before
    // the helper is used.
    if (!FHelper)
        throw ETabrelayError("TSqlCreator: no table structure is set");
    return FHelper->GetQualifiedName(Struct().SchemaName, Struct().TableName);
}

const TSqlCreator::TColumn& TSqlCreator::Column(int column) const
{
    // Bounds are checked against the prepared columns, so before Prepare every index raises.
    if (column < 0 || column >= ColumnCount())
        throw ETabrelayError("TSqlCreator: column " + std::to_string(column) + " is not among the " +
                             std::to_string(ColumnCount()) + " prepared columns");
    return FColumns[static_cast<std::size_t>(column)];
}

const std::string& TSqlCreator::ParamName(int column) const
{
    // Called only for its bounds check; FParamNames has the same count as FColumns.
    Column(column);
    return FParamNames[column];
}

TFieldType TSqlCreator::FieldType(int column) const
{
    return Column(column).Type;
}

bool TSqlCreator::HasFieldDBType(const std::string& typeText) const
{
    const TStringList& types = Struct().FieldDBTypes;
    // The type texts are compared exactly, case included, against every column's entry.
    for (int i = 0; i < types.Count(); ++i)
        if (types.ValueFromIndex(i) == typeText)
            return true;
    return false;
}

bool TSqlCreator::IsNullMarker(const std::string& columnName, const std::string& value) const
{
    const TStringList& markers = Struct().NullMarkers;
    // Looks the marker up in the structure on each call; the indexed overload below uses the copy
    // Prepare cached.
    const int i = markers.IndexOfName(columnName);
    return i >= 0 && SameText(markers.ValueFromIndex(i), value);
}

bool TSqlCreator::IsNullMarker(int column, const std::string& value) const
{
    const TColumn& c = Column(column);
    return c.HasNullMarker && SameText(c.NullMarker, value);
}

bool TSqlCreator::IsNullOrZeroDate(std::string_view value)
{
    static constexpr std::array<std::string_view, 11> Words = {"",
                                                               "-",
                                                               "--",
                                                               "null",
                                                               "1899-12-31",
                                                               "1899-12-31 00:00:00",
                                                               "1900-01-01",
                                                               "1900-01-01 00:00:00",
                                                               "0000-00-00 00:00:00.0",
                                                               "00-00-0000",
                                                               "0/0/0 0:0:0.0"};
    // The list entries must match exactly; only N/A is compared ignoring case.
    return std::find(Words.begin(), Words.end(), value) != Words.end() || SameText(value, "N/A");
}

std::string TSqlCreator::ParseDateValue(const std::string& columnName, const std::string& value)
{
    // Looks up the column's format by name on each call; the indexed overload uses the cached
    // format.
    return Struct().GetParser().ParseValue(value, Struct().DateFormats.Values(columnName));
}

std::string TSqlCreator::ParseDateValue(int column, const std::string& value)
{
    return Struct().GetParser().ParseValue(value, Column(column).DateFormat);
}

TDateFormatParser::TKeptValues TSqlCreator::KeptDateValues(int column)
{
    const TColumn& c = Column(column);
    // Typed columns keep every value, since their dates are already in exact form.
    return c.Typed ? TDateFormatParser::TKeptValues::All : Struct().GetParser().KeptValuesOf(c.DateFormat);
}

std::string TSqlCreator::ParseNumber(int column, const std::string& value, std::string_view kind)
{
    // Column() returns a const reference, so the check goes through it and the entry is taken
    // again for writing.
    Column(column); // checks the index
    TColumn& c = FColumns[static_cast<std::size_t>(column)];
    // Only the first value after Prepare decides the format, and it is logged once; later values
    // are rewritten under that same format.
    if (c.NumberFormat == TNumberFormat::nfUndefined) {
        c.NumberFormat = FNumberParser.DetectNumberFormat(value);
        TLog::Global().Debug("In TSqlCreator.ParseNumber, " + c.Name + " => " + NumberFormatName(c.NumberFormat));
    }
    return FNumberParser.RewriteNumber(value, c.NumberFormat, kind);
}

// ---------------------------------------------------------------------------
// Literals for SQL files

std::string TSqlCreator::SubstituteLiteral(const std::string& sqlText, int column, const std::string& value,
                                           bool isNull)
{
    const TColumn& c = Column(column);
    // Stays false except for NULL in a date column and the cases DateLiteral sets.
    bool wholeExpr = false;
    std::string literal;
    // An empty text is no date and no number; empty bytes are bytes.
    if (isNull || IsNullMarker(column, value) || (c.Typed && value.empty() && !IsBytesType(c.SourceType))) {
        // NULL stands for a whole date conversion call.
        wholeExpr = c.Class == TColumnClass::Date;
        literal = "null";
    } else if (c.Typed) {
        // Typed columns are tested before any class, so their values never reach the date, boolean
        // or number converters.
        literal = TypedLiteral(c, value);
    } else if (c.Class == TColumnClass::Date) {
        literal = DateLiteral(column, value, wholeExpr);
    } else if (c.Type == TFieldType::ftBoolean) {
        // Boolean is tested before Number, so a boolean column classed as a number still gets
        // BooleanLiteral.
        literal = BooleanLiteral(column, value);
    } else if (c.Class == TColumnClass::Number) {
        literal = NumberLiteral(column, value);
    } else {
        // Everything else, Lob columns included, is quoted as a string.
        literal = StringLiteral(value);
    }
    // Only this column's references change, so the writer can substitute columns one by one into
    // the same text.
    return ReplaceParam(sqlText, c, column, literal, wholeExpr);
}

std::string TSqlCreator::TypedLiteral(const TColumn& column, const std::string& value) const
{
    // "0A1B" passes HexToBytes and becomes the quoted text \x0A1B; a text HexToBytes rejects
    // raises with its first 40 characters.
    if (IsBytesType(column.SourceType)) {
        // The reader gives bytes as hexadecimal text, which bytea reads back
        // after "\x"; anything else would store other bytes.
        if (!HexToBytes(value))
            throw EConvertError("'" + LeftChars(value, 40) + "' is not a hexadecimal byte text");
        return FHelper->QuoteString("\\x" + value);
    }
    if (IsNumberType(column.SourceType)) {
        // Unquoted, "-0" would be the integer 0 and "NaN" a name; quoted, the
        // column's type reads the text itself, sign and all.
        const bool negativeZero = value.starts_with('-') && value.find_first_not_of("-+0.eE") == std::string::npos;
        if (IsNumberLiteral(value, false) && !negativeZero)
            return value;
    }
    // Any other typed source, and numbers that fail the checks above, are quoted as text.
    return FHelper->QuoteString(value);
}

std::string TSqlCreator::DateLiteral(int column, const std::string& value, bool& wholeExpr)
{
    // The checks use the trimmed lowercase form, while the parser gets the cleaned but untrimmed
    // text.
    const std::string v = CleanLiteralText(value);
    const std::string r = LowerCase(Trim(v));
    // NULL and the now keyword stand for the whole conversion call.
    wholeExpr = IsNullDate(r);
    if (wholeExpr)
        return "null";
    const std::string now = FHelper->GetNowFunction();
    // An empty GetNowFunction turns the check off; the keyword is returned lowercased and trimmed.
    if (!now.empty() && r == now) {
        wholeExpr = true;
        return r;
    }
    // Escaped after parsing, so whatever the parser makes of the text the
    // literal stays one well-formed string.
    return FHelper->QuoteString(ParseDateValue(column, v));
}

std::string TSqlCreator::BooleanLiteral(int column, const std::string& value)
{
    // An empty value is null here whatever NullWords says.
    if (value.empty() || IsNullWordValue(value))
        return "null";
    const std::string n = ParseNumber(column, value, "SQL");
    // PostgreSQL gets True or False; other databases get the integer text, and a parsed text that
    // is no integer raises.
    if (FIsPostgres)
        return StrToBool(n) ? "True" : "False";
    const auto i = TryStrToInt(n);
    if (!i)
        throw EConvertError("'" + n + "' is not a valid integer value");
    return std::to_string(*i);
}

std::string TSqlCreator::NumberLiteral(int column, const std::string& value)
{
    std::string v = CleanLiteralText(value);
    const std::string trimmed = Trim(v);
    const std::string r = LowerCase(trimmed);
    // A value in parentheses is reduced to its inside: "(12.5)" gives "12.5", and without ")" the
    // rest after "(" is kept. The null tests below still look at the whole trimmed text.
    if (const std::size_t open = trimmed.find('('); open != std::string::npos) {
        const std::size_t close = trimmed.find(')', open + 1);
        v = trimmed.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    // "n/a", "na", empty, "-" and "--" are null always; "null" only under NullWords.
    if ((NullWords && r == "null") || r == "n/a" || r == "na" || r.empty() || r == "-" || r == "--")
        return "null";
    // A floating-point column stores these; no other number has them.
    if (r == "nan" || r == "infinity" || r == "-infinity")
        return Column(column).Type == TFieldType::ftFloat ? FHelper->QuoteString(trimmed) : "null";
    // The first non-null number of each column reaching here after Prepare fixes how its later
    // values are read.
    std::string n = ParseNumber(column, v, "SQL");
    // The text goes into the statement unquoted: anything but a number
    // would change the statement.
    if (!IsNumberLiteral(n, false))
        throw EConvertError("'" + value + "' is not a valid number");
    return n;
}

std::string TSqlCreator::StringLiteral(const std::string& value) const
{
    // "(null)" too, as the database writer stores it.
    if (IsNullWordValue(value))
        return "null";
    // Unlike dates and numbers, text keeps its line breaks; only "'&" becomes "&" before the
    // helper quotes it.
    const std::string v = value.find("'&") == std::string::npos ? value : ReplaceAll(value, "'&", "&");
    return FHelper->QuoteString(v);
}

std::string TSqlCreator::ReplaceParam(const std::string& sqlText, const TColumn& column, int index,
                                      const std::string& literal, bool wholeExpr) const
{
    // Both are read by index, so `index` and `column` must describe the same column.
    const std::string& name = FParamNames[index];
    const std::string& expr = FValueExprs[index];
    std::string out;
    std::size_t copied = 0; // sqlText before this is in `out`
    TSqlLexer lexer(sqlText, FDialect);
    TSqlToken t;
    while (lexer.Next(t)) {
        // A reference is ":" + the whole word, not "::" (a cast).
        if (t.Kind != TSqlTokenKind::Word || t.Pos < 1 || sqlText[t.Pos - 1] != ':' ||
            (t.Pos >= 2 && sqlText[t.Pos - 2] == ':') || lexer.TokenText(t) != name)
            continue;
        // The span starts at the ":" before the word and ends one past the word: ":A" whose word
        // is at position 5 gives 4 to 6.
        std::size_t from = t.Pos - 1;
        std::size_t to = t.Pos + t.Len;
        // With wholeExpr the span widens to the value expression when its exact text surrounds the
        // reference and begins no earlier than text already copied, so "F(:D,'fmt')" with offset 2
        // is replaced whole by null. The lexer restarts at the new end so the expression's own
        // tokens are not visited again.
        if (wholeExpr && column.ParamRefOffset != std::string::npos && from >= copied + column.ParamRefOffset &&
            sqlText.compare(from - column.ParamRefOffset, expr.size(), expr) == 0) {
            from -= column.ParamRefOffset;
            to = from + expr.size();
            lexer = TSqlLexer(sqlText, FDialect, to);
        }
        out.append(sqlText, copied, from - copied);
        out += literal;
        copied = to;
    }
    // Nothing was replaced, so the text is returned as it was.
    if (copied == 0)
        return sqlText;
    out.append(sqlText, copied, std::string::npos);
    return out;
}
