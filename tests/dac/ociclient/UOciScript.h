#pragma once

// The scripted server behind the test OCI client library (libtabrelay_ociclient,
// loaded by the back end as $ORACLE_HOME/lib/libclntsh.so.19.1). A test links
// the same library, writes the script before connecting, and reads the log
// afterwards:
//
//   TOciScript& s = TOciScript::Instance();
//   s.AddResult({"SELECT", {{"N", SQLT_NUM, 22, 38, 0}}, {{NumberCell(...)}, {std::nullopt}}});
//   s.FailCall("OCIStmtFetch2", 2, 3113, "end-of-file on communication channel");
//   ... connect, query ...
//   s.Calls();          // "OCIStmtFetch2 nrows=100 orientation=2", ...
//   s.Outstanding();    // handles and descriptors allocated and not freed
//
// A query gets the first result whose SqlStart begins its text (other
// statements succeed with one row changed). Cells hold what the client
// receives: the internal bytes of NUMBER (without the length byte) and DATE,
// the bytes of BINARY_DOUBLE / BINARY_FLOAT, the text or bytes of character,
// RAW, ROWID, LONG and LOB columns, and DateTimeCell for time stamps; a cell
// without a value is NULL. Every call is logged on one line: its name, then
// the arguments that matter, as name=value.
//
// Threads: the calls may come from several threads, as they may into a
// client library whose environment was made with OCI_THREADED. The script
// counts every call that uses a service context or an error handle while
// another thread is inside a call with the same one (Overlaps): the back
// end must never do that, OCIBreak aside. The script is written, and the
// log read, while no call runs.

#include "dac/oracle/UOciApi.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct TOciScriptColumn {
    TOciScriptColumn(std::string name, Oci::ub2 type, Oci::ub2 size = 0, Oci::sb2 precision = 0, Oci::sb1 scale = 0,
                     Oci::ub1 form = Oci::SQLCS_IMPLICIT, Oci::ub2 charSize = 0)
        : Name(std::move(name)), Type(type), Size(size), Precision(precision), Scale(scale), Form(form),
          CharSize(charSize)
    {
    }
    std::string Name;
    Oci::ub2 Type; // as a describe reports it
    Oci::ub2 Size;
    Oci::sb2 Precision;
    Oci::sb1 Scale;
    Oci::ub1 Form;
    Oci::ub2 CharSize;
};

using TOciScriptCell = std::optional<std::string>;

struct TOciScriptResult {
    explicit TOciScriptResult(std::string sqlStart, std::vector<TOciScriptColumn> columns = {},
                              std::vector<std::vector<std::optional<std::string>>> rows = {},
                              bool temporaryLobs = false)
        : SqlStart(std::move(sqlStart)), Columns(std::move(columns)), Rows(std::move(rows)),
          TemporaryLobs(temporaryLobs)
    {
    }
    std::string SqlStart;
    std::vector<TOciScriptColumn> Columns;
    std::vector<std::vector<TOciScriptCell>> Rows;
    // The LOBs of this result are temporary (a column computed as a LOB).
    bool TemporaryLobs;
    // Above 0: the result has this many rows, Rows repeated in turn (for benchmarks).
    std::size_t RowCount = 0;
};

// A time stamp cell: Oracle's year (no year 0), and the offset east of UTC.
struct TOciScriptDateTime {
    Oci::sb2 Year = 0;
    Oci::ub1 Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    Oci::ub4 Fraction = 0;
    int OffsetMinutes = 0;
};
std::string DateTimeCell(const TOciScriptDateTime& value);
TOciScriptDateTime DateTimeFromCell(std::string_view cell);
// A NUMBER's internal form from its decimal text ("-123.45"), as a server stores it.
std::string NumberCell(std::string text);

class TOciScript {
public:
    static TOciScript& Instance();
    // Forgets the script and the log (the handle count stays: it spans the process).
    void Reset();

    // The script.
    void AddResult(TOciScriptResult result);
    // The call `name` fails after `skip` successful calls, once, with
    // "ORA-<code>: <text>" on its error handle.
    void FailCall(std::string name, int skip, int code, std::string text);
    // Every execution of a statement whose text holds `part` fails so.
    void RefuseStatements(std::string part, int code, std::string text);
    // Each fetch call takes this long, as a network round trip would.
    void SetFetchDelay(std::chrono::microseconds delay) { FFetchDelay = delay; }
    // Off: calls are only counted, so that a long benchmark measures the client, not the log.
    void SetLogging(bool on) { FLogging = on; }

    // What the test reads.
    const std::vector<std::string>& Calls() const { return FCalls; }
    // The logged calls of one name, in order.
    std::vector<std::string> Calls(std::string_view name) const;
    // How often a call was made, logged or not; also while calls run.
    std::size_t CallCount(const std::string& name);
    int Outstanding() const { return FOutstanding; }
    // The largest buffer a dynamic define was handed for one piece.
    std::size_t LargestPiece() const { return FLargestPiece; }
    // Calls that used a service context or error handle another thread was using.
    int Overlaps() const { return FOverlaps; }

    // What the entry points use.
    const TOciScriptResult* FindResult(std::string_view sql) const;
    struct TFailure {
        int Code = 0;
        std::string Text;
    };
    std::optional<TFailure> TakeFailure(std::string_view name);
    // The refusal of executing `sql`, if one was scripted.
    std::optional<TFailure> Refusal(std::string_view sql) const;
    void Log(std::string line);
    void Allocated();
    void Freed();
    void PieceHanded(std::size_t size);
    std::chrono::microseconds FetchDelay() const { return FFetchDelay; }
    // A call enters and leaves the handles it uses (null ones are skipped).
    void Enter(const void* svcctx, const void* error);
    void Leave(const void* svcctx, const void* error);

private:
    struct TPending {
        std::string Name;
        int Skip = 0;
        TFailure Failure;
    };
    struct TRefusal {
        std::string Part;
        TFailure Failure;
    };
    void Use(const void* handle, int step);

    std::mutex FLock; // guards what calls change
    std::vector<TOciScriptResult> FResults;
    std::vector<TPending> FFailures;
    std::vector<TRefusal> FRefusals;
    // Handles in use: the thread inside a call with each, and how deep.
    std::map<const void*, std::pair<std::thread::id, int>> FInUse;
    int FOverlaps = 0;
    std::vector<std::string> FCalls;
    std::map<std::string, std::size_t> FCallCounts;
    bool FLogging = true;
    std::chrono::microseconds FFetchDelay{0};
    int FOutstanding = 0;
    std::size_t FLargestPiece = 0;
};
