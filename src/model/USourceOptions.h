#pragma once

#include "engine/UDBReader.h"
#include "engine/UPartColumnDataReaderAdapter.h"
#include "engine/UTableStruct.h"
#include "model/UDataConvertModel.h"
#include "util/UStringList.h"

#include <memory>
#include <string>

class TSessionFileReader;

class TDBObjectFactory;

// One source item (a table or a query): the column selection, the columns
// and sample rows read by Refresh, the table structure and the data reader
// that the converter pulls rows from. The factory is the source side's and
// is borrowed; the reader and the structure are made on first use, so that
// the kinds' overrides decide their classes.
class TSourceOptions : public TDataConvertModel {
public:
    explicit TSourceOptions(TDBObjectFactory& factory);
    ~TSourceOptions() override;

    std::string ClassName() const override { return "TSourceOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    // IsSame without the item the options stand at, which a set of items
    // chooses (the table of a table source).
    virtual bool IsSameBesidesItem(const TSourceOptions& other) const { return IsSame(other); }
    // Reads the origin column names and up to SampleRowLimit sample rows.
    void Refresh() override;
    std::string GetDescription() const override;

    virtual std::unique_ptr<TTableStruct> CreateTableStruct();
    // The reader itself when every column is read in order, otherwise the
    // column-selecting reader over it.
    virtual TDataReader& DataReader();
    virtual std::unique_ptr<TDBReader> CreateDataReader() = 0;
    virtual void ConfigDataReader() = 0;
    virtual void ConfigSampleReader() { ConfigDataReader(); }
    virtual void UpdateStructFields();
    // A selected index beyond the origin columns clears the index selection,
    // so that every column is read.
    virtual void DropStaleColumnIndexes();
    virtual bool HasColumnNames() const { return true; }
    virtual void BeforePrepare() {}
    // Position in the origin column names, ignoring case, or -1.
    virtual int IndexOfColumn(const std::string& name) const;
    virtual void UpdateStruct() { UpdateStructFields(); }
    virtual std::string GetSourceName() const = 0;
    virtual std::string GetItemName() const = 0;
    virtual void SetItemName(const std::string& name) = 0;

    // Refresh, select all when nothing is selected, fill the structure and
    // configure the reader for the transfer.
    void PrepareConvert();

    int SelectedColumnCount() const { return FSelectedIndexes.Count(); }
    int OriginColumnCount() const { return FOriginColumnNames.Count(); }
    void AddSelectedColumn(int index, const std::string& name);
    bool IsColumnSelected(int index) const { return SelectedPosition(index) >= 0; }
    // Position of the origin index in the selection, or -1.
    int SelectedPosition(int index) const;
    void ClearSelection();
    // A many-to-many set moving to its next table keeps the selection only
    // with MapColumns.
    void ClearSelectionUnlessMapColumns();
    // The origin names of the selected indexes ("" for an index out of range).
    TStringList SelectedIndexNames() const;
    void SelectAll();

    const TStringList& SelectedIndexes() const { return FSelectedIndexes; }
    const TStringList& SelectedNames() const { return FSelectedNames; }
    const TStringList& OriginColumnNames() const { return FOriginColumnNames; }
    // One row per sample row, one value per origin column.
    const TSampleRows& SampleRows() const { return FSampleRows; }
    // Why the last Refresh read no sample from a query the database
    // refused (its message), or empty.
    const std::string& SampleError() const { return FSampleError; }
    // The sample rows as the data reader delivers them: column k is the
    // source column of selected index k (empty for an unknown column), so
    // that they match the structure's FieldNames for date detection.
    TSampleRows SelectedSampleRows() const;

    TTableStruct& TableStruct();
    // The structure when one was made already, else none.
    const TTableStruct* ExistingTableStruct() const { return FTableStruct.get(); }
    const std::string& SetType() const { return FSetType; }
    void SetSetType(const std::string& setType) { FSetType = setType; }
    const std::string& ItemTitle() const { return FItemTitle; }

    bool MapColumns = false;

    static constexpr int SampleRowLimit = 10;

protected:
    TDBObjectFactory& Factory() const { return FFactory; }
    // The reader made by CreateDataReader, on first use.
    TDBReader& Reader();
    // The database variants shared by tables and queries.
    std::unique_ptr<TTableStruct> NewDBTableStruct();
    std::unique_ptr<TDBReader> NewDBReader();
    void SetItemNameAndTitle(const std::string& name);
    // The heading and one "name=field type" line per field of the
    // structure, each after CR LF; empty before the structure exists.
    std::string FieldTypeLines() const;
    void SetSelectedNames(const TStringList& names) { FSelectedNames = names; }

private:
    TDBObjectFactory& FFactory;
    std::string FSetType = "SetType1To1";
    std::string FItemName;
    std::string FItemTitle;
    TStringList FSelectedIndexes;
    TStringList FSelectedNames;
    TStringList FOriginColumnNames;
    TSampleRows FSampleRows;
    std::string FSampleError;
    std::unique_ptr<TTableStruct> FTableStruct;
    std::unique_ptr<TDBReader> FReader;
    TPartColumnDataReaderAdapter FColumnAdapter;
};
