#pragma once

#include "dac/UField.h"
#include "dac/UParams.h"
#include "dac/UQueryImpl.h"
#include "util/UStringList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TConnection;

// A statement on a connection: named parameters (":name"), rows read one at
// a time in one direction, fields by position or name.
class TQuery {
public:
    explicit TQuery(TConnection& connection);
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    TConnection& Connection() { return FConnection; }

    // Sets the statement; parameters keep the values of names that stay.
    void SetSQL(std::string sql);
    const std::string& SQL() const { return FSQL; }
    TParams& Params() { return FParams; }
    TParam& ParamByName(std::string_view name) { return FParams.ParamByName(name); }

    // "FetchAll" "False" streams the rows: memory stays flat whatever the
    // row count. Any other value (the default) holds the whole result.
    TStringList SpecificOptions;
    // Whether RecordCount tells the size of the whole result.
    bool QueryRecCount = false;
    // Rows are only ever read forwards; kept so callers can state it.
    bool UniDirectional = false;
    // Rows per round trip where the provider fetches in blocks; 0 lets the
    // provider size them by memory (Oracle).
    int FetchRows = 25;

    // Runs a statement that returns rows; the first row is current.
    void Open();
    // Runs any statement; a statement with rows leaves them open as Open does.
    void Execute();
    void Close();
    bool Active() const { return FActive; }
    std::int64_t RowsAffected() const;

    void Prepare();
    void Unprepare();
    bool Prepared() const;

    // Bulk writing; see TQueryImpl. ExecuteBatch runs this query's statement
    // once per parameter set (each laid out as Params()).
    bool CanBatch() const;
    std::optional<TBatchRefusal> ExecuteBatch(std::span<TParams> rows);
    void BeginCopyIn(const std::string& target, TCopyFormat format = TCopyFormat::Text);
    bool OffersBinaryCopy(const std::vector<int>& columnParams);
    bool AppendCopyLine(const TParams& row, const std::vector<int>& columnParams, TCopyFormat format,
                        std::string& out) const;
    void PutCopyLines(std::string_view lines, std::size_t rows);
    void ReadCopyLine(std::string_view line, const std::vector<int>& columnParams,
                      const std::vector<TFieldType>& columnTypes, TCopyFormat format, TParams& row) const;
    void EndCopyIn();
    void CopyInResult();
    std::optional<std::size_t> CopyRefusedRow() const;
    void StartCopyIn(const std::string& target, TCopyFormat format = TCopyFormat::Text);
    bool CopyInReady();

    // With QueryRecCount the size of the whole result (raising the error of
    // the count when it failed); otherwise the rows held or read so far.
    std::int64_t RecordCount() const;
    bool Eof() const { return FEof; }
    void Next();
    // 1 for the first row; 0 without rows.
    std::int64_t RecNo() const { return FRecNo; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField& Fields(int i) { return FFields.at(static_cast<std::size_t>(i)); }
    TField* FindField(std::string_view name);
    // Raises "Field '" + name + "' not found".
    TField& FieldByName(std::string_view name);

private:
    void RequireConnected() const;
    bool FetchAll() const;
    void CountRows();

    TConnection& FConnection;
    std::unique_ptr<TQueryImpl> FImpl;
    std::string FSQL;
    TParams FParams;
    std::vector<TField> FFields;
    bool FActive = false;
    bool FEof = true;
    std::int64_t FRecNo = 0;
    std::optional<std::int64_t> FCount;
    std::string FCountError;
};
