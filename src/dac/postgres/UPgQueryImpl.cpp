#include "dac/postgres/UPgQueryImpl.h"

#include "dac/UDatabaseError.h"
#include "dac/USqlParamParser.h"
#include "dac/postgres/UPgConnectionImpl.h"
#include "dac/postgres/UPgTypes.h"
#include "util/UExceptions.h"
#include "util/UHex.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Lines of COPY data are handed to libpq in pieces of this size, so that its
// buffer stays small whatever the batch.
constexpr std::size_t CopyChunkBytes = 32 * 1024;

constexpr const char* ReadSavepoint = "tr_read";
constexpr const char* BatchSavepoint = "tr_batch";

// The escape letter of each byte that COPY text format escapes, else 0.
constexpr std::array<char, 256> CopyEscapes = [] {
    std::array<char, 256> t{};
    t['\\'] = '\\';
    t['\t'] = 't';
    t['\n'] = 'n';
    t['\r'] = 'r';
    return t;
}();

// Whether any byte of the eight in `w` is one that COPY escapes: a byte
// equal to b makes (w ^ b...) have a zero byte, found by the classic test.
bool HasCopyEscape(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    auto hasZero = [](std::uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
    return hasZero(w ^ (ones * '\\')) || hasZero(w ^ (ones * '\t')) || hasZero(w ^ (ones * '\n')) ||
           hasZero(w ^ (ones * '\r'));
}

// A value in COPY text format: backslash, tab and line breaks escaped.
void AppendCopyText(std::string& out, std::string_view v)
{
    // Most values have nothing to escape: skip eight bytes at a time.
    std::size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, v.data() + i, 8);
        if (HasCopyEscape(w))
            break;
    }
    std::size_t from = 0;
    for (; i < v.size(); ++i) {
        const char e = CopyEscapes[static_cast<unsigned char>(v[i])];
        if (!e)
            continue;
        out.append(v.data() + from, i - from);
        out += '\\';
        out += e;
        from = i + 1;
    }
    out.append(v.data() + from, v.size() - from);
}

// The row a COPY's error context names ("COPY t, line 7[, column c]: ..."),
// 0-based, when it is one of the `sent` rows.
std::optional<std::size_t> CopyLine(const char* context, std::size_t sent)
{
    const std::string_view text(context);
    if (!text.starts_with("COPY "))
        return std::nullopt;
    const std::size_t at = text.find(", line ");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t line = 0, i = at + 7;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && line <= sent; ++i)
        line = line * 10 + static_cast<std::size_t>(text[i] - '0');
    if (i == at + 7 || line < 1 || line > sent)
        return std::nullopt;
    return line - 1;
}

} // namespace

TPgQueryImpl::TPgQueryImpl(TPgConnectionImpl& connection) : FConnection(connection) {}

TPgQueryImpl::~TPgQueryImpl()
{
    try {
        Close();
        Unprepare();
    } catch (...) {
        // A destructor cannot report; the connection reports its own state.
    }
}

void TPgQueryImpl::Translate(const std::string& sql)
{
    if (sql == FSourceSql && !FPgSql.empty())
        return;
    FParamNames.clear();
    FPgSql = ToPositionalParams(FConnection.TranslateSql(sql), FParamNames);
    FSourceSql = sql;
}

void TPgQueryImpl::BindValues(TParams& params)
{
    std::size_t n = FParamNames.size();
    FValues.assign(n, nullptr);
    FLengths.assign(n, 0);
    FEncoded.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Parameters are listed in order of first appearance, as the positions are.
        TParam* p = static_cast<int>(i) < params.Count() ? &params[static_cast<int>(i)] : nullptr;
        if (!p || !SameText(p->Name(), FParamNames[i]))
            p = params.FindParam(FParamNames[i]);
        if (!p)
            throw EDatabaseError("Parameter '" + FParamNames[i] + "' not found", "", FSourceSql);
        if (p->IsNull())
            continue;
        const std::string& v = p->Value();
        if (IsBytesType(p->DataType())) {
            std::string& hex = FEncoded[i];
            hex.assign("\\x");
            AppendHex(hex, v, false);
            FValues[i] = hex.c_str();
            FLengths[i] = static_cast<int>(hex.size());
        } else {
            FValues[i] = v.c_str();
            FLengths[i] = static_cast<int>(v.size());
        }
    }
}

void TPgQueryImpl::Describe(const PGresult* result, std::vector<TField>& fields)
{
    FConnection.DescribeFields(result, fields);
    int n = PQnfields(result);
    FByteaColumns.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i)
        FByteaColumns[static_cast<std::size_t>(i)] = PQftype(result, i) == PgOid::Bytea;
}

void TPgQueryImpl::SetRow(const PGresult* result, int row, std::vector<TField>& fields) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int c = static_cast<int>(i);
        if (PQgetisnull(result, row, c)) {
            fields[i].SetNull();
            continue;
        }
        fields[i].SetValue(PQgetvalue(result, row, c), static_cast<std::size_t>(PQgetlength(result, row, c)),
                           FByteaColumns[i] ? TValueEncoding::PgByteaHex : TValueEncoding::Plain);
    }
}

void TPgQueryImpl::TakeRowsAffected(const PGresult* result)
{
    const char* n = PQcmdTuples(const_cast<PGresult*>(result));
    FRowsAffected = (n && *n) ? std::atoll(n) : 0;
}

bool TPgQueryImpl::Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                           std::vector<TField>& fields)
{
    Close();
    FConnection.BeforeCommand();
    PGconn* conn = FConnection.Handle();
    bool usePrepared = Prepared() && sql == FPreparedSql;
    if (!usePrepared)
        Translate(sql);
    BindValues(params);
    const int n = static_cast<int>(FParamNames.size());
    if (!usePrepared)
        FConnection.BeforeStatement(FPgSql, n);

    FRowsAffected = 0;
    FStartedInTransaction = PQtransactionStatus(conn) == PQTRANS_INTRANS;

    if (options.FetchAll) {
        // Without parameters the simple protocol runs several commands in one
        // text, as a plain statement typed by a user may hold.
        TPgResultHandle r(
            usePrepared ? PQexecPrepared(conn, FStatementName.c_str(), n, FValues.data(), FLengths.data(), nullptr, 0)
            : n == 0    ? PQexec(conn, FPgSql.c_str())
                        : PQexecParams(conn, FPgSql.c_str(), n, nullptr, FValues.data(), FLengths.data(), nullptr, 0));
        auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK) {
            Describe(r.get(), fields);
            FResult = std::move(r);
            FRow = -1;
            return true;
        }
        if (status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
            TakeRowsAffected(r.get());
            return false;
        }
        FConnection.RaiseError(r.get(), sql);
    }

    // In a snapshot the stream may be cancelled when closed early instead of
    // read to its end: a savepoint keeps the transaction through the cancel.
    FStreamGuarded = FConnection.InReadOnlyTransaction();
    if (FStreamGuarded) {
        FConnection.Savepoint(ReadSavepoint);
        // A prepared statement cannot be declared as a cursor.
        if (!usePrepared && OpenCursor(n, std::max(options.FetchRows, MinCursorFetchRows), fields))
            return true;
    }
    int sent = usePrepared
                   ? PQsendQueryPrepared(conn, FStatementName.c_str(), n, FValues.data(), FLengths.data(), nullptr, 0)
                   : PQsendQueryParams(conn, FPgSql.c_str(), n, nullptr, FValues.data(), FLengths.data(), nullptr, 0);
    if (!sent) {
        FStreamGuarded = false;
        FConnection.RaiseError(nullptr, sql);
    }
    PQsetSingleRowMode(conn);
    FStreaming = true;
    FAttached = true;
    FConnection.SetStreamingQuery(this);
    TPgResultHandle first = NextStreamResult();
    auto status = first ? PQresultStatus(first.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_SINGLE_TUPLE) {
        Describe(first.get(), fields);
        FPending = std::move(first);
        return true;
    }
    EndStream();
    const bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY;
    EndStreamGuard(!ok);
    if (status == PGRES_TUPLES_OK) {
        Describe(first.get(), fields);
        FResult.reset();
        return true;
    }
    if (status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
        TakeRowsAffected(first.get());
        return false;
    }
    FConnection.RaiseError(first.get(), sql);
}

bool TPgQueryImpl::OpenCursor(int paramCount, int blockRows, std::vector<TField>& fields)
{
    auto cursor = std::make_unique<TPgCursor>(FConnection, blockRows);
    TPgResultHandle declared = cursor->Declare(FPgSql, paramCount, FValues.data(), FLengths.data());
    if (!declared || PQresultStatus(declared.get()) != PGRES_COMMAND_OK) {
        if (!FConnection.Connected()) {
            FStreamGuarded = false;
            FConnection.RaiseError(declared.get(), FSourceSql);
        }
        // Not a query a cursor runs (or one that fails): it runs as it is,
        // so that it fails with its own error.
        FConnection.RollbackToSavepoint(ReadSavepoint);
        FConnection.Savepoint(ReadSavepoint);
        return false;
    }
    FCursor = std::move(cursor);
    FStreaming = true;
    // Registered first: describing the fields may send commands of its own.
    FConnection.SetStreamingQuery(this);
    FResult = FCursor->NextBlock();
    FRow = -1;
    if (!FResult || PQresultStatus(FResult.get()) != PGRES_TUPLES_OK) {
        TPgResultHandle failed = std::move(FResult);
        EndCursor(true);
        FConnection.RaiseError(failed.get(), FSourceSql);
    }
    Describe(FResult.get(), fields);
    return true;
}

bool TPgQueryImpl::NextCursorRow()
{
    while (FRow + 1 >= PQntuples(FResult.get())) {
        if (FCursor->Exhausted()) {
            EndCursor(false);
            return false;
        }
        FResult = FCursor->NextBlock();
        FRow = -1;
        if (!FResult || PQresultStatus(FResult.get()) != PGRES_TUPLES_OK) {
            // The server failed in the middle of the rows (or the connection broke).
            TPgResultHandle failed = std::move(FResult);
            EndCursor(true);
            FConnection.RaiseError(failed.get(), FSourceSql);
        }
    }
    ++FRow;
    return true;
}

void TPgQueryImpl::EndCursor(bool failed)
{
    const std::unique_ptr<TPgCursor> cursor = std::move(FCursor);
    cursor->Pause();
    FStreaming = false;
    FResult.reset();
    if (FConnection.StreamingQuery() == this)
        FConnection.SetStreamingQuery(nullptr);
    // After a failure the rollback to the savepoint removes the cursor too.
    if (!failed && FConnection.InUsableTransaction())
        FConnection.Exec(cursor->CloseSql());
    EndStreamGuard(failed);
}

void TPgQueryImpl::EndStreamGuard(bool undo)
{
    if (!FStreamGuarded || !FConnection.Connected())
        return;
    FStreamGuarded = false;
    if (undo)
        FConnection.RollbackToSavepoint(ReadSavepoint);
    else
        FConnection.ReleaseSavepoint(ReadSavepoint);
}

std::optional<TBatchRefusal> TPgQueryImpl::ExecuteBatch(const std::string& sql, std::span<TParams> rows)
{
    Close();
    if (rows.empty())
        return std::nullopt;
    FConnection.BeforeCommand();
    const bool usePrepared = Prepared() && sql == FPreparedSql;
    if (!usePrepared) {
        Translate(sql);
        FConnection.BeforeStatement(FPgSql, static_cast<int>(FParamNames.size()));
    }
    FRowsAffected = 0;
    PGconn* conn = FConnection.Handle();
    // Inside a transaction a refusal would end it: the batch gets a savepoint.
    const bool guarded = FConnection.InUsableTransaction();
    if (!PQenterPipelineMode(conn))
        FConnection.RaiseError(nullptr, sql);
    std::optional<TBatchRefusal> refusal;
    try {
        refusal = RunPipeline(usePrepared, rows, guarded);
    } catch (...) {
        PQexitPipelineMode(conn);
        throw;
    }
    // Fails only when results are left unread, which RunPipeline never does
    // on a connection that still works.
    PQexitPipelineMode(conn);
    if (refusal && guarded)
        FConnection.RollbackToSavepoint(BatchSavepoint);
    return refusal;
}

bool TPgQueryImpl::SendPlain(const char* sql)
{
    return PQsendQueryParams(FConnection.Handle(), sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

std::optional<TBatchRefusal> TPgQueryImpl::RunPipeline(bool usePrepared, std::span<TParams> rows, bool guarded)
{
    PGconn* conn = FConnection.Handle();
    const int n = static_cast<int>(FParamNames.size());
    const std::string setSavepoint = std::string("SAVEPOINT ") + BatchSavepoint;
    const std::string releaseSavepoint = std::string("RELEASE SAVEPOINT ") + BatchSavepoint;
    if (guarded && !SendPlain(setSavepoint.c_str()))
        FConnection.RaiseLost(FSourceSql);
    std::size_t sent = 0;
    for (TParams& params : rows) {
        BindValues(params);
        // libpq reads results while it waits to send, so a long pipeline
        // cannot block on a server that waits for its results to be read.
        const int ok =
            usePrepared
                ? PQsendQueryPrepared(conn, FStatementName.c_str(), n, FValues.data(), FLengths.data(), nullptr, 0)
                : PQsendQueryParams(conn, FPgSql.c_str(), n, nullptr, FValues.data(), FLengths.data(), nullptr, 0);
        if (!ok)
            break;
        ++sent;
    }
    // A set that could not be sent: the connection failed under it.
    if (sent < rows.size() || (guarded && !SendPlain(releaseSavepoint.c_str())) || !PQpipelineSync(conn))
        FConnection.RaiseLost(FSourceSql);
    // Reads the results of one statement; null when the connection is gone.
    auto next = [&]() -> TPgResultHandle {
        TPgResultHandle r(PQgetResult(conn));
        if (!r)
            FConnection.RaiseLost(FSourceSql);
        // Each statement's results end with an empty one.
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        return r;
    };
    std::optional<TBatchRefusal> refusal;
    if (guarded) {
        TPgResultHandle r = next();
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            FConnection.RaiseError(r.get(), setSavepoint);
    }
    for (std::size_t i = 0; i < sent; ++i) {
        TPgResultHandle r = next();
        const auto status = PQresultStatus(r.get());
        if (status == PGRES_COMMAND_OK) {
            FRowsAffected += std::atoll(PQcmdTuples(r.get()));
        } else if (status != PGRES_TUPLES_OK && !refusal) {
            if (PQstatus(conn) == CONNECTION_BAD)
                FConnection.RaiseError(r.get(), FSourceSql);
            refusal = TBatchRefusal{i, FConnection.ErrorText(r.get())};
        }
    }
    if (guarded)
        next();
    for (;;) {
        TPgResultHandle r(PQgetResult(conn));
        if (!r)
            FConnection.RaiseLost(FSourceSql);
        if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC)
            break;
    }
    if (refusal)
        FRowsAffected = 0;
    return refusal;
}

void TPgQueryImpl::BeginCopyIn(const std::string& target, TCopyFormat format)
{
    StartCopyIn(target, format);
    FinishCopyStart();
}

bool TPgQueryImpl::OffersBinaryCopy(const TParams& params, const std::vector<int>& columnParams)
{
    FCopyKinds.clear();
    const char* integerTimes = PQparameterStatus(FConnection.Handle(), "integer_datetimes");
    if (!Prepared() || !integerTimes || std::strcmp(integerTimes, "on") != 0)
        return false;
    FConnection.BeforeCommand();
    TPgResultHandle r(PQdescribePrepared(FConnection.Handle(), FStatementName.c_str()));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        FConnection.RaiseError(r.get(), FPreparedSql);
    std::vector<TPgBinaryCopy::TKind> kinds;
    for (int j : columnParams) {
        // The parameter's place in the statement, where the server gave it its column's type.
        const auto at = std::ranges::find_if(FParamNames,
                                             [&](const std::string& name) { return SameText(name, params[j].Name()); });
        if (at == FParamNames.end())
            return false;
        const std::optional<TPgBinaryCopy::TKind> kind =
            TPgBinaryCopy::KindOf(PQparamtype(r.get(), static_cast<int>(at - FParamNames.begin())));
        if (!kind)
            return false;
        kinds.push_back(*kind);
    }
    FCopyKinds = std::move(kinds);
    return true;
}

void TPgQueryImpl::StartCopyIn(const std::string& target, TCopyFormat format)
{
    Close();
    // Taken first: the rollback after a refused COPY goes with this one.
    const std::string savepoint = FConnection.TakeCopySavepoint();
    FConnection.BeforeCommand();
    FCopyBinary = format == TCopyFormat::Binary;
    FCopySql = "COPY " + target + " FROM STDIN" + (FCopyBinary ? " (FORMAT binary)" : "");
    FCopyResult.reset();
    FRowsAffected = 0;
    // Inside a transaction a refused COPY would end it: it gets a savepoint,
    // set in the same round trip.
    FCopyGuarded = !savepoint.empty();
    FCopySentRows = 0;
    FCopyRefusedRow.reset();
    if (!PQsendQuery(FConnection.Handle(), (savepoint + FCopySql).c_str()))
        FConnection.RaiseLost(FCopySql);
    FCopyState = TCopyState::Starting;
    FConnection.SetCopyingQuery(this);
}

bool TPgQueryImpl::TakeStartResults()
{
    PGconn* conn = FConnection.Handle();
    while (!PQisBusy(conn)) {
        TPgResultHandle r(PQgetResult(conn));
        const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COPY_IN) {
            FCopySendFailed = false;
            FCopyState = TCopyState::Open;
            if (FCopyBinary)
                SendCopyData(TPgBinaryCopy::Header());
            return true;
        }
        // The savepoint before it.
        if (status == PGRES_COMMAND_OK)
            continue;
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        FCopyState = TCopyState::None;
        if (FConnection.CopyingQuery() == this)
            FConnection.SetCopyingQuery(nullptr);
        if (std::exchange(FCopyGuarded, false))
            FConnection.CopyEnded(false);
        FConnection.RaiseError(r.get(), FCopySql);
    }
    return false;
}

void TPgQueryImpl::FinishCopyStart()
{
    while (FCopyState == TCopyState::Starting && !TakeStartResults())
        if (!PQconsumeInput(FConnection.Handle()))
            FConnection.RaiseLost(FCopySql);
}

bool TPgQueryImpl::AppendCopyLine(const TParams& row, const std::vector<int>& columnParams, TCopyFormat format,
                                  std::string& out) const
{
    if (format == TCopyFormat::Binary)
        return TPgBinaryCopy::AppendRow(row, columnParams, BinaryKinds(columnParams), out);
    for (std::size_t k = 0; k < columnParams.size(); ++k) {
        if (k)
            out += '\t';
        const TParam& p = row[columnParams[k]];
        if (p.IsNull()) {
            out += "\\N";
        } else if (IsBytesType(p.DataType())) {
            out += "\\\\x";
            AppendHex(out, p.Value(), false);
        } else {
            AppendCopyText(out, p.Value());
        }
    }
    out += '\n';
    return true;
}

void TPgQueryImpl::ReadCopyLine(std::string_view line, const std::vector<int>& columnParams,
                                const std::vector<TFieldType>& columnTypes, TCopyFormat format, TParams& row) const
{
    if (format == TCopyFormat::Binary)
        return TPgBinaryCopy::ReadRow(line, columnParams, BinaryKinds(columnParams), columnTypes, row);
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    for (std::size_t k = 0; k < columnParams.size(); ++k) {
        const std::size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        TParam& p = row[columnParams[k]];
        const TFieldType type = columnTypes[k];
        if (field == "\\N") {
            p.SetNull(type);
        } else if (IsBytesType(type)) {
            // "\\x" and the digits, which have nothing to escape.
            const std::optional<std::string> bytes =
                field.starts_with("\\\\x") ? HexToBytes(field.substr(3)) : std::nullopt;
            // Only a line not made by AppendCopyLine gets here: it must not store a changed value.
            if (!bytes)
                throw ETabrelayError("TPgQueryImpl.ReadCopyLine: column " + std::to_string(k + 1) +
                                     " of a kept row does not hold bytes in hexadecimal");
            p.SetBytes(*bytes, type);
        } else {
            std::string text;
            text.reserve(field.size());
            for (std::size_t i = 0; i < field.size(); ++i) {
                char c = field[i];
                if (c == '\\' && i + 1 < field.size()) {
                    const char e = field[++i];
                    c = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                }
                text += c;
            }
            p.SetString(text, type);
        }
    }
}

const std::vector<TPgBinaryCopy::TKind>& TPgQueryImpl::BinaryKinds(const std::vector<int>& columnParams) const
{
    if (FCopyKinds.size() != columnParams.size())
        throw ETabrelayError("TPgQueryImpl: binary COPY lines of " + std::to_string(columnParams.size()) +
                             " columns, where OffersBinaryCopy found " + std::to_string(FCopyKinds.size()));
    return FCopyKinds;
}

void TPgQueryImpl::PutCopyLines(std::string_view lines, std::size_t rows)
{
    FinishCopyStart();
    if (FCopyState != TCopyState::Open)
        return;
    FCopySentRows += rows;
    while (!lines.empty()) {
        const std::string_view piece = lines.substr(0, CopyChunkBytes);
        SendCopyData(piece);
        lines.remove_prefix(piece.size());
    }
}

void TPgQueryImpl::SendCopyData(std::string_view data)
{
    if (!FCopySendFailed && PQputCopyData(FConnection.Handle(), data.data(), static_cast<int>(data.size())) != 1)
        FCopySendFailed = true;
}

void TPgQueryImpl::SendCopyEnd(const char* error)
{
    if (!error && FCopySendFailed)
        error = "sending the rows failed";
    // The server keeps nothing of a COPY that ends in an error.
    PQputCopyEnd(FConnection.Handle(), error);
    FCopyState = TCopyState::Ended;
}

void TPgQueryImpl::EndCopyIn()
{
    FinishCopyStart();
    if (FCopyState != TCopyState::Open)
        return;
    if (FCopyBinary)
        SendCopyData(TPgBinaryCopy::Trailer());
    SendCopyEnd(nullptr);
}

void TPgQueryImpl::SettleCopyIn()
{
    FinishCopyStart();
    if (FCopyState == TCopyState::Open)
        SendCopyEnd("another command needs the connection");
    if (FCopyState != TCopyState::Ended)
        return;
    PGconn* conn = FConnection.Handle();
    FCopyResult.reset(PQgetResult(conn));
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    FCopyState = TCopyState::None;
    // Told at once: a command that comes before CopyInResult finds the
    // transaction as it was before a refused COPY.
    if (std::exchange(FCopyGuarded, false))
        FConnection.CopyEnded(FCopyResult && PQresultStatus(FCopyResult.get()) == PGRES_COMMAND_OK);
    if (FConnection.CopyingQuery() == this)
        FConnection.SetCopyingQuery(nullptr);
}

bool TPgQueryImpl::CopyInReady()
{
    if (FCopyState != TCopyState::Starting && FCopyState != TCopyState::Ended)
        return true;
    PGconn* conn = FConnection.Handle();
    // A connection that fails here fails again, and is told, in the next step.
    if (!PQconsumeInput(conn))
        return true;
    if (FCopyState == TCopyState::Starting)
        return TakeStartResults();
    return !PQisBusy(conn);
}

void TPgQueryImpl::CopyInResult()
{
    SettleCopyIn();
    TPgResultHandle r = std::move(FCopyResult);
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        if (!r || !FConnection.Connected())
            FConnection.RaiseError(r.get(), FCopySql);
        const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
        const char* context = PQresultErrorField(r.get(), PG_DIAG_CONTEXT);
        std::string message = FConnection.ErrorText(r.get());
        if (context) {
            FCopyRefusedRow = CopyLine(context, FCopySentRows);
            // Only the COPY's own line: the rest reads as the insert's would.
            const std::string own = std::string("\nCONTEXT:  ") + context;
            if (FCopyRefusedRow && std::strchr(context, '\n') == nullptr && message.ends_with(own))
                message.erase(message.size() - own.size());
        }
        throw EDatabaseError(message, state ? state : "", FCopySql);
    }
    TakeRowsAffected(r.get());
}

TPgResultHandle TPgQueryImpl::NextStreamResult()
{
    if (!FBuffered.empty()) {
        TPgResultHandle r = std::move(FBuffered.front());
        FBuffered.pop_front();
        return r;
    }
    if (!FAttached)
        return nullptr;
    return TPgResultHandle(PQgetResult(FConnection.Handle()));
}

void TPgQueryImpl::EndStream()
{
    if (FAttached) {
        while (PGresult* r = PQgetResult(FConnection.Handle()))
            PQclear(r);
        FAttached = false;
        if (FConnection.StreamingQuery() == this)
            FConnection.SetStreamingQuery(nullptr);
    }
    FBuffered.clear();
    FStreaming = false;
}

bool TPgQueryImpl::Fetch(std::vector<TField>& fields)
{
    if (FCursor) {
        if (!NextCursorRow())
            return false;
        SetRow(FResult.get(), FRow, fields);
        return true;
    }
    if (!FStreaming) {
        if (!FResult || FRow + 1 >= PQntuples(FResult.get()))
            return false;
        SetRow(FResult.get(), ++FRow, fields);
        return true;
    }
    TPgResultHandle next = FPending ? std::move(FPending) : NextStreamResult();
    auto status = next ? PQresultStatus(next.get()) : PGRES_TUPLES_OK;
    if (status == PGRES_SINGLE_TUPLE) {
        SetRow(next.get(), 0, fields);
        FResult = std::move(next);
        return true;
    }
    EndStream();
    FResult.reset();
    EndStreamGuard(status != PGRES_TUPLES_OK);
    if (status == PGRES_TUPLES_OK)
        return false;
    // The server failed in the middle of the rows (or the connection broke).
    FConnection.RaiseError(next.get(), FSourceSql);
}

void TPgQueryImpl::BufferRemainingRows()
{
    if (FCursor) {
        // The cursor stays open through the other command, but that command
        // may end the savepoint (releasing or undoing one set before it).
        FCursor->Pause();
        FStreamGuarded = false;
        return;
    }
    if (!FAttached)
        return;
    while (PGresult* r = PQgetResult(FConnection.Handle()))
        FBuffered.emplace_back(r);
    FAttached = false;
    // Read to its end: nothing to cancel, and the next command may not wait for a release.
    FStreamGuarded = false;
    FConnection.SetStreamingQuery(nullptr);
}

void TPgQueryImpl::Detach()
{
    FCopyState = TCopyState::None;
    FCopyResult.reset();
    FCopyGuarded = false;
    FStreamGuarded = false;
    FAttached = false;
    FStreaming = false;
    FBuffered.clear();
    if (FCursor)
        FCursor->Abandon();
    FCursor.reset();
    FPending.reset();
    FResult.reset();
}

std::optional<std::int64_t> TPgQueryImpl::HeldRowCount() const
{
    if (FStreaming || !FResult)
        return std::nullopt;
    return PQntuples(FResult.get());
}

void TPgQueryImpl::Close()
{
    if (FCursor)
        EndCursor(false);
    const bool cancelled = FAttached && (!FStartedInTransaction || FStreamGuarded);
    if (cancelled) {
        // Stop the server from sending rows nobody will read. Inside a
        // transaction a cancel would abort it, so the rest is read instead,
        // unless a savepoint keeps the transaction through it.
        if (PGcancel* cancel = PQgetCancel(FConnection.Handle())) {
            char err[256];
            PQcancel(cancel, err, sizeof err);
            PQfreeCancel(cancel);
        }
    }
    EndStream();
    EndStreamGuard(cancelled);
    SettleCopyIn();
    FPending.reset();
    FResult.reset();
    FRow = -1;
}

bool TPgQueryImpl::Prepared() const
{
    // A statement prepared before a reconnection is gone with its session.
    return !FStatementName.empty() && FPreparedGeneration == FConnection.Generation();
}

void TPgQueryImpl::Prepare(const std::string& sql, TParams&)
{
    if (Prepared() && sql == FPreparedSql)
        return;
    Unprepare();
    FConnection.BeforeCommand();
    Translate(sql);
    FConnection.BeforeStatement(FPgSql, static_cast<int>(FParamNames.size()));
    std::string name = FConnection.NextStatementName();
    TPgResultHandle r(
        PQprepare(FConnection.Handle(), name.c_str(), FPgSql.c_str(), static_cast<int>(FParamNames.size()), nullptr));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        FConnection.RaiseError(r.get(), sql);
    FStatementName = std::move(name);
    FPreparedSql = sql;
    FPreparedGeneration = FConnection.Generation();
}

void TPgQueryImpl::Unprepare()
{
    if (!Prepared()) {
        FStatementName.clear();
        FPreparedSql.clear();
        return;
    }
    std::string name = std::move(FStatementName);
    FStatementName.clear();
    FPreparedSql.clear();
    if (FConnection.Connected())
        FConnection.Exec("DEALLOCATE " + name);
}
