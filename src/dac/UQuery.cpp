/*
 * Runs a statement through the provider implementation the connection creates, and keeps the
 * cursor over its result: the text, the parameters, the current row's fields, and the active, end,
 * record number and count state. SetSQL comes before Open: it drops any preparation, closes the
 * result and rebuilds the parameter list from the text. Execute fetches the first row and Next the
 * rest, while the batch and copy-in calls close any result, check the connection and hand over to
 * the implementation.
 */
#include "dac/UQuery.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/USavepoint.h"
#include "dac/USqlParamParser.h"
#include "util/UStrUtils.h"

TQuery::TQuery(TConnection& connection) : FConnection(connection), FImpl(connection.Impl().CreateQuery()) {}

TQuery::~TQuery() = default;

void TQuery::SetSQL(std::string sql)
{
    if (Prepared())
        Unprepare();
    Close();
    std::vector<std::string> names;
    // A name used twice, in any case, becomes one parameter, so ":ID ... :id" gives one.
    for (const TSqlParamRef& ref : FindSqlParams(sql, FConnection.Dialect())) {
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || SameText(n, ref.Name);
        if (!seen)
            names.push_back(ref.Name);
    }
    FParams.Assign(names);
    FSQL = std::move(sql);
}

bool TQuery::FetchAll() const
{
    // Fetching all is the default; only the option "False", in any case and trimmed, turns it off.
    return !SameText(Trim(SpecificOptions.Values("FetchAll")), "False");
}

void TQuery::CountRows()
{
    FCount.reset();
    FCountError.clear();
    // Counted before the rows stream, because a connection that streams a
    // result cannot run another statement until it has read the last row.
    TQuery counter(FConnection);
    // The counter parses the same statement inside a subquery, so it has the same parameter names
    // and each is copied whole.
    counter.SetSQL("select count(*) from (" + FSQL + ") tr_count");
    for (int i = 0; i < FParams.Count(); ++i)
        *counter.Params().FindParam(FParams[i].Name()) = FParams[i];
    try {
        // Inside a transaction a failed count must not end it.
        TSavepoint step(FConnection, "tr_count");
        counter.Open();
        FCount = counter.Fields(0).AsLargeInt();
        counter.Close();
        step.Release();
    } catch (const std::exception& e) {
        // The failure is kept, not raised: RecordCount raises it later when QueryRecCount is set.
        FCountError = e.what();
    }
}

void TQuery::Execute()
{
    Close();
    RequireConnected();
    TQueryOptions options;
    options.FetchAll = FetchAll();
    options.FetchRows = std::max(0, FetchRows);
    // Only a streaming result is counted beforehand; a fully fetched one takes the held row count
    // afterwards.
    if (QueryRecCount && !options.FetchAll)
        CountRows();
    FActive = FImpl->Execute(FSQL, FParams, options, FFields);
    // A false result leaves no cursor and no fields.
    if (!FActive) {
        FFields.clear();
        return;
    }
    FEof = !FImpl->Fetch(FFields);
    // Record numbers start at 1; an empty result sits at 0 with FEof set.
    FRecNo = FEof ? 0 : 1;
    if (!FCount && options.FetchAll)
        FCount = FImpl->HeldRowCount();
}

void TQuery::Open()
{
    Execute();
}

void TQuery::Close()
{
    // The implementation is closed only when a result is active, but the cursor state and any
    // count are reset every time.
    if (FActive)
        FImpl->Close();
    FActive = false;
    FEof = true;
    FRecNo = 0;
    FCount.reset();
    FCountError.clear();
}

std::int64_t TQuery::RowsAffected() const
{
    return FImpl->RowsAffected();
}

void TQuery::Prepare()
{
    RequireConnected();
    FImpl->Prepare(FSQL, FParams);
}

void TQuery::Unprepare()
{
    FImpl->Unprepare();
}

bool TQuery::Prepared() const
{
    return FImpl->Prepared();
}

void TQuery::RequireConnected() const
{
    FConnection.RequireFree();
    if (!FConnection.Connected())
        throw EDatabaseError("Not connected to the " + FConnection.ProviderName() + " database", "", FSQL);
}

std::optional<TBatchRefusal> TQuery::ExecuteBatch(std::span<TParams> rows)
{
    Close();
    RequireConnected();
    return FImpl->ExecuteBatch(FSQL, rows);
}

bool TQuery::CanBatch() const
{
    return FImpl->CanBatch();
}

void TQuery::BeginCopyIn(const std::string& target, TCopyFormat format)
{
    Close();
    RequireConnected();
    FImpl->BeginCopyIn(target, format);
}

bool TQuery::OffersBinaryCopy(const std::vector<int>& columnParams)
{
    RequireConnected();
    return FImpl->OffersBinaryCopy(Params(), columnParams);
}

bool TQuery::AppendCopyLine(const TParams& row, const std::vector<int>& columnParams, TCopyFormat format,
                            std::string& out) const
{
    return FImpl->AppendCopyLine(row, columnParams, format, out);
}

void TQuery::PutCopyLines(std::string_view lines, std::size_t rows)
{
    FImpl->PutCopyLines(lines, rows);
}

void TQuery::ReadCopyLine(std::string_view line, const std::vector<int>& columnParams,
                          const std::vector<TFieldType>& columnTypes, TCopyFormat format, TParams& row) const
{
    FImpl->ReadCopyLine(line, columnParams, columnTypes, format, row);
}

void TQuery::EndCopyIn()
{
    FImpl->EndCopyIn();
}

void TQuery::CopyInResult()
{
    FImpl->CopyInResult();
}

std::optional<std::size_t> TQuery::CopyRefusedRow() const
{
    return FImpl->CopyRefusedRow();
}

void TQuery::StartCopyIn(const std::string& target, TCopyFormat format)
{
    Close();
    RequireConnected();
    FImpl->StartCopyIn(target, format);
}

bool TQuery::CopyInReady()
{
    return FImpl->CopyInReady();
}

std::int64_t TQuery::RecordCount() const
{
    // A recorded count failure raises first, then a known count wins, else the rows read so far:
    // after Open and two Next calls that is 3.
    if (QueryRecCount && !FCountError.empty())
        throw EDatabaseError(FCountError, "", FSQL);
    if (FCount)
        return *FCount;
    return FRecNo;
}

void TQuery::Next()
{
    // At the end Next does nothing, so FRecNo stays on the last row.
    if (FEof)
        return;
    // A streaming result reads from the connection.
    FConnection.RequireFree();
    if (FImpl->Fetch(FFields))
        ++FRecNo;
    else
        FEof = true;
}

TField* TQuery::FindField(std::string_view name)
{
    for (TField& f : FFields)
        if (SameText(f.FieldName(), name))
            return &f;
    return nullptr;
}

TField& TQuery::FieldByName(std::string_view name)
{
    if (TField* f = FindField(name))
        return *f;
    throw ETabrelayError("Field '" + std::string(name) + "' not found");
}
