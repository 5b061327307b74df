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

#include <algorithm>

namespace {

bool NeedsQuotes(const std::string& entry)
{
    if (entry.empty())
        return false;
    return entry.find('|') != std::string::npos || entry.front() == '"' ||
           static_cast<unsigned char>(entry.front()) <= ' ' || static_cast<unsigned char>(entry.back()) <= ' ';
}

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

std::string TSourceOptions::JoinBarList(const TStringList& entries)
{
    std::string result;
    for (int i = 0; i < entries.Count(); ++i) {
        if (i > 0)
            result += '|';
        result += NeedsQuotes(entries[i]) ? '"' + ReplaceAll(entries[i], "\"", "\"\"") + '"' : entries[i];
    }
    return result;
}

TStringList TSourceOptions::SplitBarList(const std::string& value)
{
    TStringList result;
    const std::string text = Trim(value);
    if (text.empty())
        return result;
    std::size_t pos = 0;
    while (true) {
        std::string entry;
        std::size_t end = std::string::npos;
        if (pos < text.size() && text[pos] == '"') {
            // A quoted entry counts only when its closing quote ends it;
            // otherwise the quote is plain text of an older file.
            std::string unquoted;
            std::size_t i = pos + 1;
            bool closed = false;
            for (; i < text.size(); ++i) {
                if (text[i] != '"') {
                    unquoted += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    unquoted += '"';
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (closed && (i + 1 == text.size() || text[i + 1] == '|')) {
                entry = unquoted;
                end = i + 1 == text.size() ? std::string::npos : i + 1;
                result.Add(entry);
                if (end == std::string::npos)
                    break;
                pos = end + 1;
                continue;
            }
        }
        end = text.find('|', pos);
        result.Add(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return result;
}

void TSourceOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TStringList columns;
    for (const auto& index : FSelectedIndexes.Items())
        columns.Add(std::to_string(IndexValue(index) + 1));
    TSessionFileWriter w(fileName, section);
    w.WriteString("Columns", JoinBarList(columns));
    w.WriteString("SelectedColumnNames", JoinBarList(FSelectedNames));
    w.WriteBool("MapColumns", MapColumns);
    w.Commit();
}

void TSourceOptions::LoadFromFile(const std::string& fileName, const std::string& section)
{
    const TSessionFileReader r(fileName, section);
    // An empty key keeps the lists: the selection set before the load stays.
    const std::string columns = r.ReadString("Columns");
    if (!Trim(columns).empty()) {
        FSelectedIndexes.Clear();
        const TStringList entries = SplitBarList(columns);
        for (const auto& entry : entries.Items())
            FSelectedIndexes.Add(std::to_string(IndexValue(entry) - 1));
    }
    const std::string names = r.ReadString("SelectedColumnNames");
    if (!Trim(names).empty())
        FSelectedNames = SplitBarList(names);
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
    if (!FTableStruct)
        FTableStruct = CreateTableStruct();
    return *FTableStruct;
}

TDBReader& TSourceOptions::Reader()
{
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
    convert.SetConnection(&FFactory.GetConnection());
    return convert.NewReader();
}

void TSourceOptions::Refresh()
{
    FOriginColumnNames.Clear();
    FSampleRows.clear();
    TableStruct().Reset();
    ConfigSampleReader();
    TDBReader& reader = Reader();
    reader.OpenFirst(SampleRowLimit);
    const int rows = std::min(reader.RecordCount(), SampleRowLimit);
    const int columns = reader.ColumnCount();
    for (int c = 0; c < columns; ++c)
        FOriginColumnNames.Add(reader.ColumnName(c));
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            reader.Next();
        auto& row = FSampleRows.emplace_back();
        for (int c = 0; c < columns; ++c)
            row.push_back(reader.Value(c));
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
    if (HasColumnNames() && !FSelectedNames.Empty())
        allInOrder = Trim(FSelectedNames.Text()) == Trim(FOriginColumnNames.Text());
    else
        allInOrder = FSelectedIndexes.Count() == FOriginColumnNames.Count();
    if (allInOrder)
        return Reader();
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
    BeforePrepare();
    Refresh();
    DropStaleColumnIndexes();
    if (FSelectedIndexes.Empty())
        SelectAll();
    // A file may hold Columns without SelectedColumnNames; the table's
    // statement and the structure are built from the names.
    if (FSelectedNames.Empty())
        FSelectedNames = SelectedIndexNames();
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
        names.Add(i >= 0 && i < FOriginColumnNames.Count() ? FOriginColumnNames[i] : std::string());
    }
    return names;
}

void TSourceOptions::SelectAll()
{
    FSelectedIndexes.Clear();
    for (int i = 0; i < FOriginColumnNames.Count(); ++i)
        FSelectedIndexes.Add(std::to_string(i));
    FSelectedNames = FOriginColumnNames;
}

std::string TSourceOptions::FieldTypeLines() const
{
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
    FItemName = name;
    FItemTitle = name;
}
