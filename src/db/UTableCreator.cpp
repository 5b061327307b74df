/*
 * Builds a CREATE TABLE statement and CREATE INDEX statements from a borrowed TTableInfo, through
 * virtual hooks that each database kind overrides, and runs them through a TSqlExecutor. A kind's
 * constructor must call Initialize before anything else, because every other method uses the
 * character lists and FHelper that it fills. BuildSql cuts and de-duplicates the column names into
 * FColumnNames and writes one line per column into FCreateSql. While a line is written, FFieldInfo
 * holds that column for the default and auto-increment hooks. BuildIndexSqls then maps each
 * index's source columns to the built names. GetSql, CreateTable and CreateTableOnly rebuild every
 * time.
 */
#include "db/UTableCreator.h"

#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/USqlExecutor.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <set>

namespace {

const char* const CRLF = "\r\n";

// A name missing from flags, or a value StrToBoolDef cannot read, counts as not marked.
bool Marked(const TStringList& flags, const std::string& name)
{
    return StrToBoolDef(flags.Values(name), false);
}

// The value for the column at position i: the entry at that position when
// it names the column exactly, else the first exact match, else any case.
// Lists keyed by name alone would give two columns that differ only in case
// (or repeat a name) the same type.
std::string ColumnValue(const TStringList& list, int i, const std::string& column)
{
    if (i < list.Count() && list.Names(i) == column)
        return list.ValueFromIndex(i);
    for (int k = 0; k < list.Count(); ++k)
        if (list.Names(k) == column)
            return list.ValueFromIndex(k);
    return list.Values(column);
}

// The separator is added only once r holds text, so leading empty items leave no separator: {"",
// "a"} joined by "," gives "a".
std::string Join(const std::vector<std::string>& items, const std::string& separator)
{
    std::string r;
    for (const std::string& item : items)
        r += (r.empty() ? "" : separator) + item;
    return r;
}

std::string RemoveAll(std::string s, const std::string& part)
{
    return ReplaceAll(std::move(s), part, "");
}

} // namespace

std::string CutName(const std::string& name, std::size_t maximum)
{
    if (name.size() <= maximum)
        return name;
    // Example: "abcé" (é is the two bytes C3 A9) cut to 4 bytes. name[4] is A9, a continuation
    // byte, so end backs off to 3 and the result is "abc". A name that starts with continuation
    // bytes can come out empty.
    std::size_t end = maximum;
    // Back off continuation bytes so the cut lands on a character start.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

TTableCreator::TTableCreator() = default;
TTableCreator::~TTableCreator() = default;

void TTableCreator::Initialize(const std::string& kindDefaultType)
{
    // Set first, because the default LOB list below reads it.
    FDefaultType = kindDefaultType;
    FillDataTypes(FDataTypes);
    FillLobTypes(FLobTypes);
    FRemovedChars = {"\"", "[", "]"};
    FForbiddenChars = {"(", ")", "'", "#", "$"};
    FUnderscoreChars = {" ", "\t", "|", "/", ".", ",", ";", ":", "-", "+", "<br/>", "<br>"};
    FWideChars = {"\xEF\xBC\x88", "\xEF\xBC\x89"}; // full-width "(" and ")"
    // Created before the default LOB list, which asks the helper for its CLOB type name.
    FHelper = CreateHelper();
    // Holds the kind's default type as it is here. A later SetDefaultFieldType changes
    // FDefaultType but not this list.
    FDefaultLobTypes.Add(LowerCase(FDefaultType));
    FDefaultLobTypes.Add(FHelper->GetClobTypeName());
}

void TTableCreator::SetDefaultFieldType(const std::string& type)
{
    if (!type.empty())
        FDefaultType = type;
}

std::string TTableCreator::GetQualifiedTableName() const
{
    if (!FTableInfo)
        throw ETabrelayError(ClassName() + ": no table to create");
    return FHelper->GetQualifiedName(FTableInfo->SchemaName, FTableInfo->TableName);
}

std::string TTableCreator::QuotedDefault(const std::string& value) const
{
    // Blanks on both sides, so the clause can go straight after the type and before " not null ".
    return " DEFAULT " + FHelper->QuoteString(value) + " ";
}

std::string TTableCreator::LeaveOutDefault(const std::string& reason) const
{
    // Reads FFieldInfo, so it only makes sense during BuildSql's column loop, where
    // GetDefaultClause is called.
    TLog::Global().Warn(ClassName() + ".GetDefaultClause: the default " + FFieldInfo.DefaultValue + " of " +
                        FFieldInfo.Name + " (" + FFieldInfo.DataType + ") is left out: " + reason);
    return {};
}

std::string TTableCreator::ObjectName(const std::string& name) const
{
    // Used for index and key-constraint names. NormalizeName runs before quoting.
    return FHelper->QuoteName(NormalizeName(name));
}

// ---------------------------------------------------------------------------
// Names

std::string TTableCreator::CleanName(const std::string& name, int maximum) const
{
    // Order matters: trim, drop quotes and brackets, drop forbidden characters, turn separators
    // and full-width parentheses into "_", cut to the byte maximum, and only then NormalizeName.
    // Example: " Order No.(x) " becomes "Order No.(x)", then "Order No.x", then "Order_No_x".
    std::string s = Trim(name);
    for (const auto& c : FRemovedChars)
        s = RemoveAll(std::move(s), c);
    for (const auto& c : FForbiddenChars)
        s = RemoveAll(std::move(s), c);
    // The longer entries first, so "<br/>" becomes one "_" before its "/" is seen.
    std::vector<std::string> underscore = FUnderscoreChars;
    // stable_sort keeps the list's own order among entries of equal length. "<br/>" (5 bytes) goes
    // before "<br>" (4), and both go before the single characters.
    std::stable_sort(underscore.begin(), underscore.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const auto& c : underscore)
        s = ReplaceAll(std::move(s), c, "_");
    for (const auto& c : FWideChars)
        s = ReplaceAll(std::move(s), c, "_");
    s = CutName(s, static_cast<std::size_t>(maximum));
    return NormalizeName(s);
}

std::string TTableCreator::NormalizeTableName(const std::string& name) const
{
    return CleanName(name, MaxTableNameLength());
}

std::string TTableCreator::NormalizeFieldName(const std::string& name) const
{
    return CleanName(name, MaxFieldNameLength());
}

std::string TTableCreator::CheckName(const std::string& what, const std::string& name, int maximum) const
{
    // A name that is too long gets only the length message. Its characters are not checked.
    if (name.size() > static_cast<std::size_t>(maximum))
        return what + " Name length can not > " + std::to_string(maximum) + ".";
    std::string offending;
    // Quotes and brackets (FRemovedChars) are not checked. Each forbidden or separator entry found
    // is listed, followed by a blank, the forbidden ones first.
    for (const auto* list : {&FForbiddenChars, &FUnderscoreChars})
        for (const auto& c : *list)
            if (name.find(c) != std::string::npos)
                offending += c + " ";
    if (offending.empty())
        return {};
    return what + " Name can not contain char \" " + offending + " \".";
}

std::string TTableCreator::CheckTableName(const std::string& name) const
{
    return CheckName("Table", name, MaxTableNameLength());
}

std::string TTableCreator::CheckFieldName(const std::string& name) const
{
    return CheckName("Field", name, MaxFieldNameLength());
}

std::string TTableCreator::CheckIndexName(const std::string& name) const
{
    return CheckName("Index", name, MaxFieldNameLength());
}

// ---------------------------------------------------------------------------
// Building

void TTableCreator::BuildSql()
{
    if (!FTableInfo)
        throw ETabrelayError(ClassName() + ": no table to create");
    const TTableInfo& info = *FTableInfo;
    const std::size_t maxField = static_cast<std::size_t>(MaxFieldNameLength());

    // Columns that alone form a unique index.
    std::set<std::string> uniqueAlone;
    // An index whose column text has no comma has one column. The column is stored lowercased, so
    // the lookup below by source name ignores case. Only an IndexTypes value of exactly "UNIQUE"
    // counts, so the columns' own "No" entries never match.
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const std::string columns = info.IndexColumns.ValueFromIndex(i);
        if (info.IndexTypes.Values(info.IndexColumns.Names(i)) == "UNIQUE" && columns.find(',') == std::string::npos)
            uniqueAlone.insert(LowerCase(columns));
    }

    // Names cut to the maximum and made unique in order; a repeated name
    // gives way to its cut form + "_2", "_3", ... that fits the maximum.
    std::vector<std::string> sourceNames = info.ColumnNames.Items();
    FColumnNames.Clear();
    std::set<std::string> taken;
    // The taken check is case-sensitive, so "ID" and "id" both stay. Example with maxField 5:
    // "abcdef" and "abcdeg" both cut to "abcde". The second then tries CutName("abcde", 3) + "_2"
    // = "abc_2".
    for (const std::string& source : sourceNames) {
        std::string name = CutName(source, maxField);
        if (taken.count(name)) {
            const std::string base = name;
            for (int k = 2;; ++k) {
                const std::string suffix = "_" + std::to_string(k);
                // std::min keeps the unsigned subtraction from wrapping when the suffix is longer
                // than the maximum. The base is then cut to nothing.
                name = CutName(base, maxField - std::min(maxField, suffix.size())) + suffix;
                if (!taken.count(name))
                    break;
            }
        }
        taken.insert(name);
        FColumnNames.Add(name);
    }

    FCreateSql = "create table " + GetQualifiedTableName() + " (" + CRLF;
    std::vector<std::string> keyColumns;
    bool keyDeclared = false;
    for (int i = 0; i < FColumnNames.Count(); ++i) {
        // sourceNames and FColumnNames run in parallel. The table info's lists are looked up by
        // the source name, while the statement uses the built name.
        const std::string& source = sourceNames[static_cast<std::size_t>(i)];
        // Reset for each column, so nothing from the column before reaches the hooks that read
        // FFieldInfo.
        FFieldInfo = TFieldInfo();
        FFieldInfo.Name = FColumnNames[i];
        FFieldInfo.DataType = Trim(ColumnValue(info.ColumnTypes, i, source));
        if (FFieldInfo.DataType.empty())
            FFieldInfo.DataType = FDefaultType;
        FFieldInfo.PrimaryKey = Marked(info.PrimaryKeys, source);
        // Unless they are the user's own, the received marks are not trusted
        // to fit the rows to come, except that a column which is unique alone
        // stays NOT NULL when the source says so (a nullable unique column
        // holds NULLs).
        FFieldInfo.NotNull = FFieldInfo.PrimaryKey ||
                             ((FKeepNotNulls || uniqueAlone.count(LowerCase(source))) && Marked(info.NotNulls, source));
        FFieldInfo.AutoIncrement = Marked(info.AutoIncrements, source);
        FFieldInfo.DefaultValue = Trim(ColumnValue(info.DefaultValues, i, source));

        std::string line = FHelper->QuoteName(FFieldInfo.Name) + " " + ConvertFieldType(FFieldInfo.DataType);
        // GetDefaultClause may return empty (the default is logged and left out), so the line can
        // end without a DEFAULT.
        if (!FFieldInfo.DefaultValue.empty())
            line += GetDefaultClause();
        if (FFieldInfo.NotNull)
            line += " not null ";
        if (FFieldInfo.AutoIncrement) {
            const std::string clause = GetAutoIncrementClause();
            // Only a kind's own clause can declare the key; a column name
            // or default holding the words must not suppress it.
            keyDeclared = keyDeclared || PosText("PRIMARY KEY", clause) != std::string::npos;
            line += clause;
        }
        // Every column line ends with a comma. That comma is either followed by the key constraint
        // or taken off below.
        FCreateSql += line + "," + CRLF;
        if (FFieldInfo.PrimaryKey)
            keyColumns.push_back(FHelper->QuoteName(FFieldInfo.Name));
    }

    if (!keyColumns.empty() && !keyDeclared) {
        // Example: table "my table-x" gives "pk_mytable_x", which is then cut to the field-name
        // maximum and normalized and quoted by ObjectName.
        std::string keyName = "pk_" + ReplaceAll(RemoveAll(info.TableName, " "), "-", "_");
        FCreateSql +=
            "CONSTRAINT " + ObjectName(CutName(keyName, maxField)) + " PRIMARY KEY(" + Join(keyColumns, ",") + ")";
    } else {
        // Trim drops the trailing CR LF so that the last character is the comma to remove.
        FCreateSql = Trim(FCreateSql);
        if (!FCreateSql.empty() && FCreateSql.back() == ',')
            FCreateSql.pop_back();
    }
    FCreateSql += std::string(CRLF) + ")" + GetTableSuffix();

    // Runs after FColumnNames is complete, because the index statements name the built columns.
    BuildIndexSqls(sourceNames);
}

void TTableCreator::BuildIndexSqls(const std::vector<std::string>& sourceNames)
{
    // FTableInfo is not checked here; BuildSql has checked it before calling.
    const TTableInfo& info = *FTableInfo;
    const std::size_t maxField = static_cast<std::size_t>(MaxFieldNameLength());
    // An index names source columns; the statement names the columns built.
    auto builtName = [&](const std::string& column) -> const std::string* {
        for (std::size_t i = 0; i < sourceNames.size(); ++i)
            if (sourceNames[i] == column)
                return &FColumnNames[static_cast<int>(i)];
        for (std::size_t i = 0; i < sourceNames.size(); ++i)
            if (SameText(sourceNames[i], column))
                return &FColumnNames[static_cast<int>(i)];
        return nullptr;
    };

    FIndexSqls.Clear();
    std::set<std::string> used;
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const std::string index = info.IndexColumns.Names(i);
        std::vector<std::string> columns;
        bool skip = false;
        for (const std::string& column : info.IndexColumnNames(i)) {
            // One key column in the index is enough to leave out the whole index.
            if (Marked(info.PrimaryKeys, column)) {
                skip = true; // the key's own index, or one the key serves
                break;
            }
            const std::string* built = builtName(column);
            if (!built) {
                // Function-based (and, in Oracle, descending) index columns
                // are hidden columns the new table does not have.
                TLog::Global().Info(ClassName() + ".BuildSql: index " + index + " left out: no column " + column);
                skip = true;
                break;
            }
            columns.push_back(FHelper->QuoteName(*built));
        }
        if (skip)
            continue;

        std::string name = index;
        // When IndexNamesAreGlobal answers false, "_" and the table name are appended unless the
        // name already ends with the table name (EndsText). Example: "ix_a" on table "t" becomes
        // "ix_a_t".
        if (!IndexNamesAreGlobal() && !EndsText(info.TableName, name))
            name += "_" + info.TableName;
        name = CutName(RemoveAll(name, " "), maxField);
        // Dots are replaced after the cut. That is safe because "_" is one byte like ".", so the
        // name still fits.
        name = ReplaceAll(name, ".", "_");
        // Repeats are found case-insensitively. The base loses up to 3 bytes so that "_0", "_1",
        // ... fit. A name of 3 bytes or fewer keeps its whole text: "ix" repeated becomes "ix_0".
        if (used.count(LowerCase(name))) {
            const std::string base = name.size() > 3 ? CutName(name, name.size() - 3) : name;
            for (int k = 0; used.count(LowerCase(name)); ++k)
                name = base + "_" + std::to_string(k);
        }
        used.insert(LowerCase(name));

        // Any type text other than exactly "UNIQUE" gives a plain index.
        const bool unique = info.IndexTypes.Values(index) == "UNIQUE";
        FIndexSqls.Add(std::string("create ") + (unique ? "unique " : "") + "index " + ObjectName(name) + " on " +
                       GetQualifiedTableName() + " (" + Join(columns, ",") + ")");
    }
}

std::string TTableCreator::GetSql()
{
    // Rebuilds, so the text always matches the current table info.
    BuildSql();
    std::string sql = FCreateSql + CRLF;
    for (const std::string& index : FIndexSqls.Items())
        sql += index + CRLF;
    return sql;
}

// ---------------------------------------------------------------------------
// Running

TSqlExecutor& TTableCreator::Executor() const
{
    // SetSqlExecutor must be called before any run, or every run raises here.
    if (!FSqlExecutor)
        throw ETabrelayError(ClassName() + ": no SQL executor");
    return *FSqlExecutor;
}

bool TTableCreator::CreateTable()
{
    // The index statements run only when the table statement returned true.
    if (!CreateTableOnly())
        return false;
    return CreateIndexes();
}

bool TTableCreator::CreateTableOnly()
{
    BuildSql();
    // Only the table statement is bracketed. If Execute raises, AfterExecute is not called.
    BeforeExecute();
    const bool ok = Executor().Execute(FCreateSql);
    AfterExecute();
    return ok;
}

bool TTableCreator::CreateIndexes()
{
    bool ok = true;
    for (const std::string& index : FIndexSqls.Items())
        ok = Executor().Execute(index) && ok;
    return ok;
}
