#include "engine/UUniDBReader.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/USavepoint.h"
#include "dac/UScript.h"
#include "dac/UTransactionScope.h"
#include "db/UDBHelper.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Rows per round trip of the query that Open builds, whatever SetFetchRows
// asked for (the setting applies to OpenFirst's sample): 50, or for Oracle
// what the run's settings ask (0: the client sizes by memory).
int OpenFetchRows(const TConnection& connection, const TRunSettings& settings)
{
    constexpr int rows = 50;
    return connection.ProviderName() == "Oracle" ? settings.OracleFetchRows : rows;
}

bool HasPivot(const std::string& lowerSql)
{
    return lowerSql.find(" pivot") != std::string::npos || lowerSql.find(" unpivot") != std::string::npos;
}

void LogRunError(const std::string& sql, const std::string& message)
{
    const std::string text = sql + "\r\n" + message;
    TLog::Global().Debug("Script Error: " + text);
    TLog::GetLogger("cmdline").Error("Run sql error: " + text);
}

} // namespace

TUniDBReader::TUniDBReader() = default;

TUniDBReader::~TUniDBReader() = default;

std::unique_ptr<TQuery> TUniDBReader::NewQuery(int fetchRows) const
{
    auto q = std::make_unique<TQuery>(*FConnection);
    q->FetchRows = fetchRows;
    q->UniDirectional = true;
    q->QueryRecCount = true;
    // Streamed, so memory does not grow with the table.
    q->SpecificOptions.SetValue("FetchAll", "False");
    return q;
}

void TUniDBReader::SetConnection(TConnection& connection)
{
    FConnection = &connection;
    FQuery = NewQuery(FFetchRows);
    FScript = std::make_unique<TScript>(connection);
    FScript->DataSet = FQuery.get();
    FScript->OnError = [](const TSqlStatementText& statement, const std::string& message) {
        LogRunError(statement.Sql, message);
        return false;
    };
    FHelper = NewDBHelper(connection.ProviderName());
    FRows = FQuery.get();
}

void TUniDBReader::SetFetchRows(int rows)
{
    FFetchRows = rows;
    if (FQuery)
        FQuery->FetchRows = rows;
}

int TUniDBReader::FetchRows() const
{
    return FQuery ? FQuery->FetchRows : FFetchRows;
}

void TUniDBReader::FillColumnNames()
{
    // A failed run leaves the fields of the one before: only an open query counts.
    if (!FColumnNames.empty() || !FRows || !FRows->Active())
        return;
    for (int i = 0; i < FRows->FieldCount(); ++i)
        FColumnNames.push_back(FRows->Fields(i).FieldName());
}

void TUniDBReader::Open()
{
    OpenStatement(true);
}

void TUniDBReader::OpenStatement(bool count)
{
    if (!FConnection)
        throw ETabrelayError("TUniDBReader.Open: no connection");
    TLog::Global().Debug("TUniDBReader.Open");
    TLog::Global().Debug(Statement);

    FQuery->Close();
    BeginReadOnly();
    FQuery = NewQuery(OpenFetchRows(*FConnection, Settings));
    FScript->DataSet = FQuery.get();
    FRows = FQuery.get();

    const std::string lower = LowerCase(Statement);
    FQuery->UniDirectional = lower.find("declare ") == std::string::npos;
    FQuery->QueryRecCount = count && !HasPivot(lower);

    // When the access layer cannot count, the count query runs before the
    // rows stream: run after, it would make a streaming connection hold the
    // rest of the rows in memory.
    const bool layerCounts = FQuery->QueryRecCount && FHelper->CanQueryRecordCount(*FConnection, Statement);
    if (!count)
        FRecordCountValue = -1;
    else if (!layerCounts)
        FRecordCountValue = QueryCount();

    if (!OpenAtSharedSnapshot()) {
        FScript->SQL = Statement;
        FScript->Execute();
        if (FScript->Result())
            FRows = FScript->Result();
    }

    FillColumnNames();
    if (layerCounts)
        CountRecords();
    FRecNo = 1;
}

bool TUniDBReader::OpenAtSharedSnapshot()
{
    const std::string clause = SameText(SourceKind, "Table") ? FConnection->SnapshotReadClause() : "";
    if (clause.empty())
        return false;
    // A table's statement ends with the table's name, where the clause goes.
    const std::string sql = Statement + clause;
    try {
        FQuery->SetSQL(sql);
        FQuery->Execute();
        return true;
    } catch (const EDatabaseError& e) {
        if (!FConnection->DropRefusedSnapshotRead(e)) {
            LogRunError(sql, e.what());
            throw;
        }
        // Without the privilege the run goes on as one that shares no
        // snapshot would; the log says why its units may disagree.
        TLog::GetLogger("cmdline").Warn("The source database refused to read as of the snapshot the units share (" +
                                        OneLine(e.what()) +
                                        "): each unit reads the source as it is when the unit starts");
        return false;
    }
}

void TUniDBReader::OpenFirst(int rowCount)
{
    if (!SameText(SourceKind, "Query")) {
        // The first rows of a table, whole, but uncounted: counting a large
        // table takes longer than reading the sample.
        OpenStatement(false);
        return;
    }
    if (!FConnection)
        return;
    Statement = FHelper->LimitRows(Statement, rowCount);
    TLog::Global().Debug("TUniDBReader.OpenFirst");
    TLog::Global().Debug(Statement);

    FRows = FQuery.get();
    FQuery->Close();
    BeginReadOnly();
    FQuery->UniDirectional = true;
    FQuery->SetSQL(Statement);
    FSampleError.clear();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Inside the read-only transaction a failed sample must not end it.
            TSavepoint step(*FConnection, "tr_sample");
            FQuery->Execute();
            step.Release();
            FSampleError.clear();
            break;
        } catch (const std::exception& e) {
            // A sample is a convenience: only this one message earns a retry,
            // and every failure leaves the reader without rows. The message
            // is kept for whoever shows the sample.
            FSampleError = e.what();
            if (Trim(FSampleError) != "Invalid expression")
                break;
        }
    }
    FillColumnNames();
    CountRecords();
    FRecNo = 1;
}

std::int32_t TUniDBReader::QueryCount() const
{
    const std::string sql = "select count(1) from (" + Statement + ") a";
    try {
        // Inside the read-only transaction a failed count must not end it.
        TSavepoint step(*FConnection, "tr_count");
        TQuery counter(*FConnection);
        counter.SetSQL(sql);
        counter.Open();
        const auto count = static_cast<std::int32_t>(counter.Fields(0).AsLargeInt());
        counter.Close();
        step.Release();
        return count;
    } catch (const std::exception& e) {
        TLog::Global().Debug("count query error: " + sql + "\r\n" + e.what());
        return -1;
    }
}

void TUniDBReader::CountRecords()
{
    if (!FHelper->CanQueryRecordCount(*FConnection, Statement)) {
        FRecordCountValue = QueryCount();
        return;
    }
    try {
        FRecordCountValue = static_cast<std::int32_t>(FRows->RecordCount());
    } catch (const std::exception&) {
        FRecordCountValue = QueryCount();
    }
}

void TUniDBReader::Close()
{
    FColumnNames.clear();
    if (FRows)
        FRows->Close();
    if (FQuery)
        FQuery->Close();
    FRecordCountValue = 0;
    if (FReadOnly) {
        // Read-only: its end changes nothing, and a broken connection has ended it.
        std::unique_ptr<TTransactionScope> scope = std::move(FReadOnly);
        try {
            scope->Commit();
        } catch (const std::exception& e) {
            TLog::Global().Debug(std::string("TUniDBReader.Close: ") + e.what());
        }
    }
}

void TUniDBReader::BeginReadOnly()
{
    if (!FReadOnly)
        FReadOnly = std::make_unique<TTransactionScope>(*FConnection, TTransactionScope::TMode::ReadOnly);
}

void TUniDBReader::GotoIndex(std::int32_t rowNumber)
{
    TLog::Global().Debug("TUniDBReader.GotoIndex, param index: " + std::to_string(rowNumber) + ", self index: " +
                         std::to_string(FRecNo) + ", RecNo: " + std::to_string(FRows ? FRows->RecNo() : 0));
    if (rowNumber == 1 && FRecNo != 1) {
        if (!FRows)
            throw ETabrelayError("Query is nil");
        if (!FRows->Active())
            throw ETabrelayError("Query is not active");
        if (FRows->Eof())
            throw ETabrelayError("Query is end");
    }
    // Forward only: a row before the current one is not reached.
    while (FRecNo < rowNumber)
        Next();
}

bool TUniDBReader::HasNext()
{
    return FRows && !FRows->Eof();
}

void TUniDBReader::Next()
{
    ++FRecNo;
    if (FRows)
        FRows->Next();
}

TField& TUniDBReader::Field(int index)
{
    if (!FRows)
        throw ETabrelayError("Query is nil");
    return FRows->Fields(index);
}

std::string TUniDBReader::ColumnName(int index)
{
    return Field(index).FieldName();
}

bool TUniDBReader::IsNull(int index)
{
    return Field(index).IsNull();
}

std::string TUniDBReader::Value(int index)
{
    std::string text;
    FilteredValueInto(index, text);
    return text;
}

void TUniDBReader::FilteredValueInto(int index, std::string& out)
{
    const TField& f = Field(index);
    if (f.IsNull() || !IsBytesType(f.DataType())) {
        // This program always converts database to database, so date and
        // time values always take the fixed layouts.
        FieldToText(f, out);
        return;
    }
    out = f.AsHex();
}
