/*
 * Keeps one source item's column selection as two lists: origin indexes stored as decimal strings,
 * and names. It also holds the origin columns and sample rows that Refresh reads from the reader.
 * PrepareConvert runs the steps in order: read the columns, drop stale indexes, select all when
 * empty, derive names from indexes, then configure the structure and the reader. The structure and
 * the reader are created on first use through virtual methods. DataReader hands out the reader
 * itself or wraps it in the column adapter.
 */
#include "model/USourceOptions.h"

#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/UUniDBReader.h"
#include "log/ULog.h"
#include "log/ULogger.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Allows -1 for an unknown column and values up to one million; "abc" or "-2" raises
// EConvertError.
int IndexValue(const std::string& text)
{
    const auto value = TryStrToInt(text);
    if (!value || *value < -1 || *value > 1'000'000)
        throw EConvertError("'" + text + "' is not a valid column index");
    return static_cast<int>(*value);
}

} // namespace

TSourceOptions::TSourceOptions(TDBObjectFactory& factory) : FFactory(factory) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TStringList columns;
    // The file keeps 1-based column numbers: index 0 is written as "1" and index -1 as "0".
    for (const auto& index : FSelectedIndexes.Items())
        columns.Add(std::to_string(IndexValue(index) + 1));
    TSessionFileWriter w(fileName, section);
    w.WriteList("Columns", columns.Items());
    w.WriteList("SelectedColumnNames", FSelectedNames.Items());
    w.WriteBool("MapColumns", MapColumns);
    w.Commit();
}

void TSourceOptions::LoadFromFile(const TSessionFileReader& r)
{
    // An empty key keeps the lists: the selection set before the load stays.
    const std::vector<std::string> columns = r.ReadList("Columns");
    // The entries go back to 0-based indexes, so "3" becomes "2" and "0" becomes -1.
    if (!columns.empty()) {
        FSelectedIndexes.Clear();
        for (const auto& entry : columns)
            FSelectedIndexes.Add(std::to_string(IndexValue(entry) - 1));
    }
    std::vector<std::string> names = r.ReadList("SelectedColumnNames");
    if (!names.empty())
        FSelectedNames = TStringList(std::move(names));
    // Unlike the lists, MapColumns is always overwritten; it is false when the key is missing.
    MapColumns = r.ReadBool("MapColumns", false);
}

bool TSourceOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceOptions*>(&other);
    return o && FSelectedIndexes == o->FSelectedIndexes && FSelectedNames == o->FSelectedNames &&
           MapColumns == o->MapColumns;
}

TTableStruct& TSourceOptions::TableStruct()
{
    // The structure comes from the virtual CreateTableStruct on first use, and the same object is
    // returned after that.
    if (!FTableStruct)
        FTableStruct = CreateTableStruct();
    return *FTableStruct;
}

TDBReader& TSourceOptions::Reader()
{
    // The reader comes from the subclass's CreateDataReader on first use, and the same reader is
    // returned after that.
    if (!FReader)
        FReader = CreateDataReader();
    return *FReader;
}

std::unique_ptr<TTableStruct> TSourceOptions::CreateTableStruct()
{
    return std::make_unique<TTableStruct>();
}

std::unique_ptr<TTableStruct> TSourceOptions::NewDBTableStruct()
{
    auto result = std::make_unique<TDBTableStruct>();
    result->SetFactory(&FFactory);
    return result;
}

std::unique_ptr<TDBReader> TSourceOptions::NewDBReader()
{
    TDBConvertObjectFactory convert;
    // The reader is built over the source factory's connection by a converter factory that exists
    // only during this call.
    convert.SetConnection(&FFactory.GetConnection());
    return convert.NewReader();
}

void TSourceOptions::Refresh()
{
    // Everything an earlier Refresh filled is cleared first, so a failed read leaves no columns or
    // rows from before.
    FOriginColumnNames.Clear();
    FSampleRows.clear();
    FSampleError.clear();
    TableStruct().Reset();
    ConfigSampleReader();
    TDBReader& reader = Reader();
    try {
        reader.OpenFirst(SampleRowLimit);
        FSampleError = reader.SampleError();
        const int columns = reader.ColumnCount();
        for (int c = 0; c < columns; ++c)
            FOriginColumnNames.Add(reader.ColumnName(c));
        // Read while there are rows: a table's sample is not counted.
        for (int r = 0; r < SampleRowLimit; ++r) {
            // The first row is current after OpenFirst, and later rows come from Next. A table
            // with 3 rows gives 3 sample rows; a larger one gives SampleRowLimit (10).
            if (r > 0)
                reader.Next();
            if (!reader.HasNext())
                break;
            auto& row = FSampleRows.emplace_back();
            for (int c = 0; c < columns; ++c)
                row.push_back(reader.Value(c));
        }
    } catch (...) {
        // A table that is gone fails inside the reader's read-only
        // transaction: ending it keeps the connection usable, so the next
        // statement neither fails nor hides this error.
        reader.Close();
        throw;
    }
    reader.Close();
}

TSampleRows TSourceOptions::SelectedSampleRows() const
{
    // An unknown column (-1) reads from one empty column added past the end,
    // as the column-selecting reader gives it an empty value.
    const int empty = FOriginColumnNames.Count();
    std::vector<int> columns;
    for (const auto& index : FSelectedIndexes.Items()) {
        const int i = IndexValue(index);
        columns.push_back(i < 0 ? empty : i);
    }
    TSampleRows rows = FSampleRows;
    for (auto& row : rows)
        row.resize(static_cast<std::size_t>(empty) + 1);
    return TTableStruct::ProjectSamples(rows, columns);
}

std::string TSourceOptions::GetDescription() const
{
    return TDataConvertModel::GetDescription() + "\r\nSource:" + GetSourceName();
}

TDataReader& TSourceOptions::DataReader()
{
    TLog::Global().Debug("SourceOptions.DataReader");
    bool allInOrder;
    // With names, the whole name text is compared, so a reordered list or a subset of the names
    // needs the adapter. Without names, only the counts of indexes and origin columns are
    // compared.
    if (HasColumnNames() && !FSelectedNames.Empty())
        allInOrder = Trim(FSelectedNames.Text()) == Trim(FOriginColumnNames.Text());
    else
        allInOrder = FSelectedIndexes.Count() == FOriginColumnNames.Count();
    if (allInOrder)
        return Reader();
    // The names take precedence: the indexes are rebuilt from them, and an unknown name gives -1,
    // which the adapter reads as an empty column.
    if (!FSelectedNames.Empty()) {
        FSelectedIndexes.Clear();
        for (const auto& name : FSelectedNames.Items())
            FSelectedIndexes.Add(std::to_string(IndexOfColumn(name)));
    }
    return FColumnAdapter.Wrap(Reader(), FSelectedIndexes);
}

void TSourceOptions::UpdateStructFields()
{
    TableStruct().SetFieldNames(FSelectedNames);
}

void TSourceOptions::DropStaleColumnIndexes()
{
    for (const auto& index : FSelectedIndexes.Items()) {
        // A single index past the origin columns clears the whole index selection, not just that
        // entry; PrepareConvert then selects every column.
        if (IndexValue(index) >= FOriginColumnNames.Count()) {
            FSelectedIndexes.Clear();
            return;
        }
    }
}

int TSourceOptions::IndexOfColumn(const std::string& name) const
{
    return FOriginColumnNames.IndexOf(name);
}

void TSourceOptions::PrepareConvert()
{
    // The subclass hook runs before Refresh reads the columns and the sample rows.
    BeforePrepare();
    Refresh();
    DropStaleColumnIndexes();
    if (FSelectedIndexes.Empty())
        SelectAll();
    // A file may hold Columns without SelectedColumnNames; the table's
    // statement and the structure are built from the names.
    if (FSelectedNames.Empty())
        FSelectedNames = SelectedIndexNames();
    // The field names are set on the structure before ConfigDataReader configures the reader for
    // the transfer.
    UpdateStructFields();
    ConfigDataReader();
}

void TSourceOptions::AddSelectedColumn(int index, const std::string& name)
{
    FSelectedIndexes.Add(std::to_string(index));
    FSelectedNames.Add(name);
}

int TSourceOptions::SelectedPosition(int index) const
{
    // The lookup compares decimal strings, so index 2 matches only an entry of exactly "2".
    return FSelectedIndexes.IndexOf(std::to_string(index));
}

void TSourceOptions::ClearSelection()
{
    FSelectedIndexes.Clear();
    FSelectedNames.Clear();
}

void TSourceOptions::ClearSelectionUnlessMapColumns()
{
    if (!MapColumns)
        ClearSelection();
}

TStringList TSourceOptions::SelectedIndexNames() const
{
    TStringList names;
    for (const auto& index : FSelectedIndexes.Items()) {
        const int i = IndexValue(index);
        // An index of -1 or past the origin columns gives a blank name, so the result has one name
        // per selected index.
        names.Add(i >= 0 && i < FOriginColumnNames.Count() ? FOriginColumnNames[i] : std::string());
    }
    return names;
}

void TSourceOptions::SelectAll()
{
    FSelectedIndexes.Clear();
    for (int i = 0; i < FOriginColumnNames.Count(); ++i)
        FSelectedIndexes.Add(std::to_string(i));
    // The names are copied from the origin names, so position k of both lists refers to the same
    // column.
    FSelectedNames = FOriginColumnNames;
}

std::string TSourceOptions::FieldTypeLines() const
{
    // Returns empty without creating a structure, unlike TableStruct().
    if (!FTableStruct)
        return {};
    std::string text = "\r\nSource Field Type:";
    const TStringList lines = FTableStruct->GetFieldTypeNames();
    for (const auto& line : lines.Items())
        text += "\r\n" + line;
    return text;
}

void TSourceOptions::SetItemNameAndTitle(const std::string& name)
{
    // The item's name also serves as its title.
    FItemName = name;
    FItemTitle = name;
}
