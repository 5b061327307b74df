#include "dac/oracle/UOciConnectionImpl.h"

#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/oracle/UOciLibrary.h"
#include "dac/oracle/UOciQueryImpl.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using namespace Oci;

namespace {

// Numbers and date-times read the same on every machine: "." as decimal
// separator and the canonical layouts of USQLTimeStamp.h wherever Oracle
// turns a value into text or text into a value on its own.
const char* const FixedNlsSettings =
    "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,' NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS' "
    "NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF9' "
    "NLS_TIMESTAMP_TZ_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF9TZH:TZM'";

// The messages of the handle's error records; firstCode gets the first one's number.
std::string ErrorText(const TOciApi& api, void* handle, ub4 handleType, sword status, sb4* firstCode = nullptr)
{
    if (status == OCI_INVALID_HANDLE)
        return "The Oracle client library was passed an invalid handle";
    std::string text;
    for (ub4 record = 1; handle && record <= 8; ++record) {
        OraText buf[3072] = {};
        sb4 code = 0;
        if (api.OCIErrorGet(handle, record, nullptr, &code, buf, sizeof buf, handleType) != OCI_SUCCESS)
            break;
        if (record == 1 && firstCode)
            *firstCode = code;
        std::string m = Trim(reinterpret_cast<const char*>(buf));
        if (m.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += m;
    }
    if (text.empty())
        text = "Oracle client error (status " + std::to_string(status) + ")";
    return text;
}

// Raises for a part of a descriptor that could change its structure.
void CheckDescriptorPart(const std::string& value, const char* what)
{
    for (char ch : value) {
        auto u = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '=' || u <= 0x20 || u == 0x7F)
            throw EDatabaseError(std::string("The Oracle ") + what + " \"" + value +
                                 "\" holds a character that a connect descriptor does not allow "
                                 "(parentheses, \"=\", blanks or control characters)");
    }
}

ub4 SessionMode(const std::string& option)
{
    std::string m = Trim(option);
    if (m.empty() || SameText(m, "cmNormal"))
        return OCI_DEFAULT;
    if (SameText(m, "cmSysDBA"))
        return OCI_SYSDBA;
    if (SameText(m, "cmSysOper"))
        return OCI_SYSOPER;
    throw EDatabaseError("Unknown Oracle ConnectMode \"" + m + "\": use cmNormal, cmSysDBA or cmSysOper");
}

// A system change number as ExportSnapshot names it: decimal digits only,
// so that it reaches SQL as a number and never as text.
std::uint64_t ParseScn(const std::string& token)
{
    std::uint64_t scn = 0;
    const char* end = token.data() + token.size();
    auto [p, ec] = std::from_chars(token.data(), end, scn);
    if (token.empty() || ec != std::errc() || p != end)
        throw EDatabaseError("\"" + token +
                             "\" is not an Oracle system change number: a snapshot token of this "
                             "program names one in decimal digits");
    return scn;
}

} // namespace

std::string OracleConnectString(const std::string& server, int port, const std::string& database, bool direct,
                                int connectTimeout)
{
    const std::string s = Trim(server);
    if (!direct)
        return s.empty() ? Trim(database) : s;

    std::string host, rest;
    if (!s.empty() && s[0] == '[') {
        std::size_t close = s.find(']');
        if (close == std::string::npos)
            throw EDatabaseError("The Oracle server \"" + s + "\" lacks the closing \"]\"");
        host = s.substr(1, close - 1);
        rest = s.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            throw EDatabaseError("The Oracle server \"" + s + "\" must be written [address]:port:sid");
    } else {
        std::size_t colon = s.find(':');
        host = s.substr(0, colon);
        rest = colon == std::string::npos ? "" : s.substr(colon);
    }

    std::string portText, sid;
    if (!rest.empty()) {
        rest.erase(0, 1);
        std::size_t sep = rest.find_first_of(":/");
        portText = rest.substr(0, sep);
        if (sep != std::string::npos)
            sid = rest[sep] == '/' ? rest.substr(sep) : rest.substr(sep + 1);
    }
    portText = Trim(portText);
    int p = port > 0 ? port : 1521;
    if (!portText.empty()) {
        auto n = TryStrToInt(portText);
        if (!n || *n < 1 || *n > 65535)
            throw EDatabaseError("The Oracle port \"" + portText + "\" is not a number from 1 to 65535");
        p = static_cast<int>(*n);
    }
    host = Trim(host);
    sid = Trim(sid);
    if (sid.empty())
        sid = Trim(database);
    if (host.empty())
        throw EDatabaseError("A direct Oracle connection needs a host: write the server as host:port:sid");
    const bool service = !sid.empty() && sid[0] == '/';
    if (service)
        sid.erase(0, 1);
    if (sid.empty())
        throw EDatabaseError("A direct Oracle connection needs a SID or a service name: write the server as "
                             "host:port:sid or host:port/service");
    CheckDescriptorPart(host, "host");
    CheckDescriptorPart(sid, service ? "service name" : "SID");

    std::string d = "(DESCRIPTION=";
    if (connectTimeout > 0)
        d += "(CONNECT_TIMEOUT=" + std::to_string(connectTimeout) + ")";
    d += "(ADDRESS=(PROTOCOL=TCP)(HOST=" + host + ")(PORT=" + std::to_string(p) + "))";
    d += std::string("(CONNECT_DATA=(") + (service ? "SERVICE_NAME=" : "SID=") + sid + ")))";
    return d;
}

TOciConnectionImpl::TOciConnectionImpl() = default;

TOciConnectionImpl::~TOciConnectionImpl()
{
    try {
        Disconnect();
    } catch (...) {
        // A destructor cannot report; the handles are freed regardless.
    }
    for (TOciQueryImpl* q : FQueries)
        q->Orphan();
}

void TOciConnectionImpl::Connect(const TConnection& settings)
{
    Disconnect();
    // The library's absence is reported here, with how to provide it.
    const TOciApi& api = TOciLibrary::Instance().Api();
    const bool direct = StrToBoolDef(Trim(settings.SpecificOptions.Values("Direct")), false);
    const std::string target =
        OracleConnectString(settings.Server, settings.Port, settings.Database, direct, settings.ConnectTimeout);
    const ub4 mode = SessionMode(settings.SpecificOptions.Values("ConnectMode"));

    FApi = &api;
    try {
        OCIEnv* env = nullptr;
        sword rc = api.OCIEnvNlsCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                                       AL32UTF8_CHARSET_ID, AL32UTF8_CHARSET_ID);
        FEnv = TOciEnvHandle::Adopt(api, env);
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
            throw EDatabaseError("The Oracle client environment could not be created: " +
                                 ErrorText(api, env, OCI_HTYPE_ENV, rc));
        FError = TOciErrorHandle::Alloc(api, env);
        FServer = TOciServerHandle::Alloc(api, env);
        FSvcCtx = TOciSvcCtxHandle::Alloc(api, env);
        FSession = TOciSessionHandle::Alloc(api, env);

        Check(api.OCIServerAttach(FServer.Get(), Error(), reinterpret_cast<const OraText*>(target.c_str()),
                                  static_cast<sb4>(target.size()), OCI_DEFAULT));
        FAttached = true;
        Check(api.OCIAttrSet(FSvcCtx.Get(), OCI_HTYPE_SVCCTX, FServer.Get(), 0, OCI_ATTR_SERVER, Error()));

        ub4 credentials = OCI_CRED_EXT;
        if (!settings.Username.empty()) {
            credentials = OCI_CRED_RDBMS;
            Check(api.OCIAttrSet(FSession.Get(), OCI_HTYPE_SESSION, const_cast<char*>(settings.Username.data()),
                                 static_cast<ub4>(settings.Username.size()), OCI_ATTR_USERNAME, Error()));
            Check(api.OCIAttrSet(FSession.Get(), OCI_HTYPE_SESSION, const_cast<char*>(settings.Password.data()),
                                 static_cast<ub4>(settings.Password.size()), OCI_ATTR_PASSWORD, Error()));
        }
        // Success with information covers warnings such as a password about to expire.
        Check(api.OCISessionBegin(FSvcCtx.Get(), Error(), FSession.Get(), credentials, mode));
        {
            const std::lock_guard lock(FCancelLock);
            FBreakError = TOciErrorHandle::Alloc(api, env);
            FSessionBegun = true;
        }
        Check(api.OCIAttrSet(FSvcCtx.Get(), OCI_HTYPE_SVCCTX, FSession.Get(), 0, OCI_ATTR_SESSION, Error()));
        FUseUnicode = StrToBoolDef(Trim(settings.SpecificOptions.Values("UseUnicode")), false);
        ExecDirect(FixedNlsSettings);
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TOciConnectionImpl::Cancel()
{
    // The break handle exists exactly while the session does.
    const std::lock_guard lock(FCancelLock);
    if (FBreakError.Get())
        FApi->OCIBreak(SvcCtx(), FBreakError.Get());
}

void TOciConnectionImpl::Disconnect()
{
    {
        const std::lock_guard lock(FCancelLock);
        FBreakError.Reset();
    }
    // Statements belong to the session: queries give theirs back first.
    for (TOciQueryImpl* q : FQueries)
        q->Detach();
    if (FSessionBegun) {
        // Ending a session may commit what is pending; the PostgreSQL side
        // rolls back on disconnect, so this side does too.
        if (FInTransaction)
            FApi->OCITransRollback(SvcCtx(), Error(), OCI_DEFAULT);
        FApi->OCISessionEnd(SvcCtx(), Error(), Session(), OCI_DEFAULT);
    }
    if (FAttached)
        FApi->OCIServerDetach(FServer.Get(), Error(), OCI_DEFAULT);
    FSessionBegun = false;
    FLost = false;
    FAttached = false;
    EndTransaction();
    FSession.Reset();
    FSvcCtx.Reset();
    FServer.Reset();
    FError.Reset();
    FEnv.Reset();
}

void TOciConnectionImpl::RequireConnected(const std::string& statement) const
{
    if (!FSessionBegun)
        throw EDatabaseError("Not connected to the Oracle database", "", statement);
}

void TOciConnectionImpl::RaiseError(sword status, const std::string& statement, OCIError* error) const
{
    sb4 code = 0;
    std::string text = ErrorText(*FApi, error ? error : Error(), OCI_HTYPE_ERROR, status, &code);
    // End of file on the channel, not connected, lost contact, TNS closed
    // or timed out: the session is gone, not the statement wrong.
    const bool lost = code == 3113 || code == 3114 || code == 3135 || code == 12537 || code == 12170;
    if (lost && FSessionBegun)
        FLost = true;
    throw EDatabaseError(text, "", statement, lost, code);
}

std::string TOciConnectionImpl::ServerVersion() const
{
    if (!FSessionBegun)
        return {};
    OraText buf[1024] = {};
    UseServiceContext();
    Check(FApi->OCIServerVersion(SvcCtx(), Error(), buf, sizeof buf, OCI_HTYPE_SVCCTX));
    // The banner spans lines (edition, then version): one line reads better in logs.
    std::string v = Trim(reinterpret_cast<const char*>(buf));
    std::replace(v.begin(), v.end(), '\n', ' ');
    return v;
}

void TOciConnectionImpl::StartTransaction()
{
    RequireConnected("");
    EndTransaction();
    FInTransaction = true;
}

void TOciConnectionImpl::StartReadOnlyTransaction()
{
    StartTransaction();
    ExecDirect("SET TRANSACTION READ ONLY");
    FReadOnly = true;
}

std::string TOciConnectionImpl::ExportSnapshot()
{
    if (!FInTransaction || !FReadOnly)
        return {};
    // EXECUTE on DBMS_FLASHBACK is the grant that flashback reads are
    // documented with; V$DATABASE.CURRENT_SCN would need the dictionary's
    // views, which show far more than one number.
    const std::string sql = "SELECT DBMS_FLASHBACK.GET_SYSTEM_CHANGE_NUMBER FROM DUAL";
    TOciQueryImpl query(*this);
    TParams params;
    std::vector<TField> fields;
    if (!query.Execute(sql, params, TQueryOptions{}, fields) || !query.Fetch(fields) || fields.empty())
        throw EDatabaseError("The Oracle server answered no system change number", "", sql);
    const std::string scn = fields[0].AsString();
    ParseScn(scn);
    return scn;
}

void TOciConnectionImpl::ImportSnapshot(const std::string& snapshot)
{
    FSharedScn = ParseScn(snapshot);
}

std::string TOciConnectionImpl::SnapshotReadClause() const
{
    return FSharedScn ? " AS OF SCN " + std::to_string(*FSharedScn) : std::string();
}

bool TOciConnectionImpl::DropRefusedSnapshotRead(const EDatabaseError& e)
{
    // No FLASHBACK privilege on the table, no undo back to the SCN, a table
    // changed or made since, or an object that cannot be read at a past SCN.
    static constexpr int Refusals[] = {1031, 1466, 8180, 8181, 8187};
    if (!FSharedScn || std::find(std::begin(Refusals), std::end(Refusals), e.Code()) == std::end(Refusals))
        return false;
    FSharedScn.reset();
    return true;
}

void TOciConnectionImpl::Commit()
{
    RequireConnected("");
    UseServiceContext();
    Check(FApi->OCITransCommit(SvcCtx(), Error(), OCI_DEFAULT), "COMMIT");
    EndTransaction();
}

void TOciConnectionImpl::Rollback()
{
    RequireConnected("");
    // The transaction ends even when the rollback reports an error: the
    // server has dropped it or the connection is gone.
    EndTransaction();
    UseServiceContext();
    Check(FApi->OCITransRollback(SvcCtx(), Error(), OCI_DEFAULT), "ROLLBACK");
}

void TOciConnectionImpl::EndTransaction()
{
    FInTransaction = false;
    FReadOnly = false;
    FSharedScn.reset();
}

std::unique_ptr<TQueryImpl> TOciConnectionImpl::CreateQuery()
{
    return std::make_unique<TOciQueryImpl>(*this);
}

void TOciConnectionImpl::RegisterQuery(TOciQueryImpl* query)
{
    FQueries.push_back(query);
}

void TOciConnectionImpl::UnregisterQuery(TOciQueryImpl* query)
{
    std::erase(FQueries, query);
    if (FFetching == query)
        FFetching = nullptr;
}

void TOciConnectionImpl::UseServiceContext(TOciQueryImpl* fetching) const
{
    if (FFetching && FFetching != fetching)
        FFetching->PauseFetching();
    FFetching = fetching;
}

void TOciConnectionImpl::ExecDirect(const std::string& sql)
{
    UseServiceContext();
    OCIStmt* raw = nullptr;
    sword rc = FApi->OCIStmtPrepare2(SvcCtx(), &raw, Error(), reinterpret_cast<const OraText*>(sql.c_str()),
                                     static_cast<ub4>(sql.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT);
    TOciStmtHandle stmt(*FApi, raw, Error());
    Check(rc, sql);
    Check(FApi->OCIStmtExecute(SvcCtx(), stmt.Get(), Error(), 1, 0, nullptr, nullptr, OCI_DEFAULT), sql);
}
