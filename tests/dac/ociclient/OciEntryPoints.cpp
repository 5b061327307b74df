// The OCI entry points of the test client library, written from Oracle's
// documented prototypes (the declarations of dac/oracle/UOciApi.h, checked
// against them below). They log each call to TOciScript and play back its
// script; nothing reaches a network.
#include "UOciCallUse.h"
#include "UOciScript.h"
#include "UOciTestHandle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>

using namespace Oci;

namespace {

// Shorthand for TOciScript::Instance(), which every entry point logs each call to and takes its
// scripted results and failures from.
TOciScript& Script()
{
    return TOciScript::Instance();
}

// Every handle, descriptor, locator and define that this library gives out is a TOciTestHandle
// behind an opaque OCI pointer type. The const_cast covers the prototypes that pass const void*.
TOciTestHandle* H(const void* p)
{
    return static_cast<TOciTestHandle*>(const_cast<void*>(p));
}

std::string Arg(const char* name, long long value)
{
    // Formats one " name=value" field of a log line; for example, Arg("type", 4) gives " type=4".
    // Every integer type widens to long long, so it is logged as a number.
    return std::string(" ") + name + "=" + std::to_string(value);
}

// Puts "ORA-<code>: <text>" on the error handle.
sword Fail(OCIError* errhp, int code, const std::string& text)
{
    // With a null error handle nothing is recorded, but the call still reports OCI_ERROR.
    if (errhp) {
        H(errhp)->ErrorCode = code;
        char prefix[16];
        // The code is padded to five digits, so 1013 becomes "ORA-01013: ".
        std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
        H(errhp)->ErrorText = prefix + text;
    }
    return OCI_ERROR;
}

// The scripted failure of this call, if its turn has come.
bool Failing(const char* name, OCIError* errhp, sword& rc)
{
    // If no failure is due, rc is left alone, so callers set it to OCI_SUCCESS first. The true
    // result lets a caller stop before doing the call's work.
    auto failure = Script().TakeFailure(name);
    if (!failure)
        return false;
    rc = Fail(errhp, failure->Code, failure->Text);
    return true;
}

TOciTestHandle* NewHandle(ub4 type, bool descriptor)
{
    // Each Allocated() here pairs with a Freed() in FreeHandle or OCIStmtRelease.
    Script().Allocated();
    return new TOciTestHandle(type,
                              descriptor); // NOLINT(cppcoreguidelines-owning-memory): freed by the caller's Free call
}

sword FreeHandle(void* p, ub4 type, bool descriptor, const char* name)
{
    // The call is logged before the handle is checked, so a rejected free still appears in the
    // log.
    Script().Log(std::string(name) + Arg("type", type));
    // A null pointer, a wrong type, or a handle freed as a descriptor (or the reverse) is refused
    // with OCI_INVALID_HANDLE and is neither counted nor deleted.
    if (!p || H(p)->Type != type || H(p)->Descriptor != descriptor)
        return OCI_INVALID_HANDLE;
    Script().Freed();
    delete H(p); // NOLINT(cppcoreguidelines-owning-memory)
    return OCI_SUCCESS;
}

ub2 StatementType(const std::string& sql)
{
    std::string head;
    // Only the text before the first blank counts, upper-cased. For example, "with x as (...)"
    // gives OCI_STMT_SELECT. SQL that starts with a blank gives an empty word and therefore 0.
    for (char ch : sql.substr(0, sql.find_first_of(" \t\r\n")))
        head += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (head == "SELECT" || head == "WITH")
        return OCI_STMT_SELECT;
    if (head == "CREATE")
        return OCI_STMT_CREATE;
    if (head == "DROP")
        return OCI_STMT_DROP;
    if (head == "ALTER")
        return OCI_STMT_ALTER;
    return 0;
}

template <typename T> void Put(void* target, ub4* sizep, T value)
{
    // Copies the raw bytes, so the caller's buffer must be exactly T wide. Each use picks the
    // width for its attribute, such as ub2 for the statement type. The size is reported only when
    // sizep is given.
    std::memcpy(target, &value, sizeof value);
    if (sizep)
        *sizep = sizeof value;
}

// The descriptor type that a define of this type takes; 0 for a buffer.
ub4 DescriptorTypeOf(ub2 dty)
{
    switch (dty) {
    case SQLT_CLOB:
    case SQLT_BLOB:
        return OCI_DTYPE_LOB;
    case SQLT_TIMESTAMP:
        return OCI_DTYPE_TIMESTAMP;
    case SQLT_TIMESTAMP_TZ:
        return OCI_DTYPE_TIMESTAMP_TZ;
    case SQLT_TIMESTAMP_LTZ:
        return OCI_DTYPE_TIMESTAMP_LTZ;
    default:
        return 0;
    }
}

// Hands a cell to a dynamic define's callback, piece by piece, in the
// buffers it gives.
int DeliverPieces(TOciTestHandle& d, std::size_t row, const TOciScriptCell& cell)
{
    // Each round the callback provides the buffer, its capacity in *length, and pointers for the
    // indicator and return code. The first round is OCI_FIRST_PIECE and every later one
    // OCI_NEXT_PIECE. For example, a 10-byte cell offered 4-byte buffers goes out as 4, 4 and 2
    // bytes in three rounds. A null cell makes a single round with length 0 and indicator -1.
    std::size_t done = 0;
    ub1 piece = OCI_FIRST_PIECE;
    do {
        void* buffer = nullptr;
        ub4* length = nullptr;
        void* indicator = nullptr;
        ub2* code = nullptr;
        // Any answer other than OCI_CONTINUE stops delivery and returns 1013.
        if (d.Callback(d.CallbackContext, reinterpret_cast<OCIDefine*>(&d), static_cast<ub4>(row), &buffer, &length,
                       &piece, &indicator, &code) != OCI_CONTINUE)
            return 1013; // user requested cancel of current operation
        // The log records the capacity offered before any bytes are copied.
        Script().PieceHanded(*length);
        std::size_t n = cell ? std::min<std::size_t>(*length, cell->size() - done) : 0;
        if (n)
            std::memcpy(buffer, cell->data() + done, n);
        done += n;
        *length = static_cast<ub4>(n);
        *static_cast<sb2*>(indicator) = cell ? 0 : -1;
        *code = 0;
        piece = OCI_NEXT_PIECE;
    } while (cell && done < cell->size());
    return 0;
}

// Writes one cell into row `row` of a define: the column-level code, 0,
// ORA_COLUMN_TRUNCATED or an error code.
int Deliver(TOciTestHandle& d, std::size_t row, const TOciScriptCell& cell, bool temporaryLobs)
{
    // Dynamic defines skip the indicator, length and code arrays entirely and go through the
    // callback.
    if (d.Mode & OCI_DYNAMIC_FETCH)
        return DeliverPieces(d, row, cell);
    // Each row starts as no error and length 0. A null cell sets indicator -1 and leaves the row
    // otherwise empty.
    d.Indicators[row] = cell ? 0 : -1;
    d.Codes[row] = 0;
    d.Lengths[row] = 0;
    // For LOB and timestamp types, Value is an array holding one descriptor pointer per row. The
    // cell goes into that descriptor, which must be of the matching type or the row fails with
    // 932. The cell is copied as LOB content, read as a date-time, and marked temporary according
    // to the scripted result.
    if (ub4 descriptorType = DescriptorTypeOf(d.DataType)) {
        TOciTestHandle* desc = H(static_cast<void**>(d.Value)[row]);
        if (desc->Type != descriptorType)
            return 932; // inconsistent datatypes
        if (!cell)
            return 0;
        desc->Lob = *cell;
        desc->TemporaryLob = temporaryLobs;
        desc->DateTime = DateTimeFromCell(*cell);
        return 0;
    }
    if (!cell)
        return 0;
    // Buffer rows lie back to back, ValueSize bytes apart, and the cell is written at index row
    // within them.
    char* target = static_cast<char*>(d.Value) + row * static_cast<std::size_t>(d.ValueSize);
    const std::string& v = *cell;
    // SQLT_VNU stores a length byte followed by the bytes. For example, "123" is written as
    // 3,'1','2','3' with a reported length of 4.
    if (d.DataType == SQLT_VNU) {
        target[0] = static_cast<char>(v.size());
        std::copy(v.begin(), v.end(), target + 1);
        d.Lengths[row] = static_cast<ub4>(v.size() + 1);
        return 0;
    }
    // A cell longer than the buffer is cut to ValueSize bytes and marked ORA_COLUMN_TRUNCATED. For
    // example, "abcdefgh" in a 5-byte buffer gives "abcde" and length 5. That code is returned so
    // the fetch can report OCI_SUCCESS_WITH_INFO.
    std::size_t n = std::min(static_cast<std::size_t>(d.ValueSize), v.size());
    std::copy_n(v.begin(), n, target);
    d.Lengths[row] = static_cast<ub4>(n);
    if (n < v.size())
        d.Codes[row] = ORA_COLUMN_TRUNCATED;
    return d.Codes[row];
}

} // namespace

extern "C" {

sword OCIEnvNlsCreate(OCIEnv** envhpp, ub4 mode, void* /*ctxp*/, OCIMallocHook /*malocfp*/, OCIReallocHook /*ralocfp*/,
                      OCIFreeHook /*mfreefp*/, std::size_t /*xtramemsz*/, void** /*usrmempp*/, ub2 charset,
                      ub2 ncharset)
{
    // The memory hooks and context are ignored. The call always succeeds with a new environment
    // handle, and the log records the mode and both character sets.
    Script().Log("OCIEnvNlsCreate" + Arg("mode", mode) + Arg("charset", charset) + Arg("ncharset", ncharset));
    *envhpp = reinterpret_cast<OCIEnv*>(NewHandle(OCI_HTYPE_ENV, false));
    return OCI_SUCCESS;
}

sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, std::size_t /*xtramem_sz*/, void** /*usrmempp*/)
{
    Script().Log("OCIHandleAlloc" + Arg("type", type));
    // Only a null parent is refused. Any handle type is accepted, and the new handle is not linked
    // to its parent.
    if (!parenth)
        return OCI_INVALID_HANDLE;
    *hndlpp = NewHandle(type, false);
    return OCI_SUCCESS;
}

sword OCIHandleFree(void* hndlp, ub4 type)
{
    return FreeHandle(hndlp, type, false, "OCIHandleFree");
}

sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, std::size_t /*xtramem_sz*/, void** /*usrmempp*/)
{
    Script().Log("OCIDescriptorAlloc" + Arg("type", type));
    if (!parenth)
        return OCI_INVALID_HANDLE;
    *descpp = NewHandle(type, true);
    return OCI_SUCCESS;
}

sword OCIDescriptorFree(void* descp, ub4 type)
{
    return FreeHandle(descp, type, true, "OCIDescriptorFree");
}

sword OCIErrorGet(void* hndlp, ub4 recordno, OraText* /*sqlstate*/, sb4* errcodep, OraText* bufp, ub4 bufsiz, ub4 type)
{
    Script().Log("OCIErrorGet" + Arg("record", recordno) + Arg("type", type));
    TOciTestHandle* h = H(hndlp);
    // At most one error record exists. Any record other than 1, a null handle, or a handle with no
    // error text gives OCI_NO_DATA.
    if (!h || recordno != 1 || h->ErrorText.empty())
        return OCI_NO_DATA;
    *errcodep = h->ErrorCode;
    // snprintf cuts the message to bufsiz-1 bytes and always terminates it. sqlstate is never
    // written.
    std::snprintf(reinterpret_cast<char*>(bufp), bufsiz, "%s", h->ErrorText.c_str());
    return OCI_SUCCESS;
}

sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, OCIError* errhp)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIAttrGet" + Arg("htype", trghndltyp) + Arg("attr", attrtype));
    TOciTestHandle* h = H(trgthndlp);
    // Statement attributes: the statement type comes from the first word of the SQL, and the
    // column count comes from the scripted result, or 0 without one. The row count is always 1.
    // Rows fetched is the count from the latest OCIStmtFetch2.
    if (trghndltyp == OCI_HTYPE_STMT) {
        switch (attrtype) {
        case OCI_ATTR_STMT_TYPE:
            Put<ub2>(attributep, sizep, StatementType(h->Sql));
            return OCI_SUCCESS;
        case OCI_ATTR_PARAM_COUNT:
            Put<ub4>(attributep, sizep, h->Result ? static_cast<ub4>(h->Result->Columns.size()) : 0);
            return OCI_SUCCESS;
        case OCI_ATTR_ROW_COUNT:
            Put<ub4>(attributep, sizep, 1);
            return OCI_SUCCESS;
        case OCI_ATTR_ROWS_FETCHED:
            Put<ub4>(attributep, sizep, h->RowsFetched);
            return OCI_SUCCESS;
        default:
            return OCI_ERROR;
        }
    }
    // Only descriptors made by OCIParamGet carry a Column, and their attributes are read straight
    // from that scripted column.
    if (trghndltyp == OCI_DTYPE_PARAM && h->Column) {
        const TOciScriptColumn& c = *h->Column;
        switch (attrtype) {
        case OCI_ATTR_NAME:
            *static_cast<const OraText**>(attributep) = reinterpret_cast<const OraText*>(c.Name.data());
            *sizep = static_cast<ub4>(c.Name.size());
            return OCI_SUCCESS;
        case OCI_ATTR_DATA_TYPE:
            Put<ub2>(attributep, sizep, c.Type);
            return OCI_SUCCESS;
        case OCI_ATTR_DATA_SIZE:
            Put<ub2>(attributep, sizep, c.Size);
            return OCI_SUCCESS;
        case OCI_ATTR_PRECISION:
            Put<sb2>(attributep, sizep, c.Precision);
            return OCI_SUCCESS;
        case OCI_ATTR_SCALE:
            Put<sb1>(attributep, sizep, c.Scale);
            return OCI_SUCCESS;
        case OCI_ATTR_CHARSET_FORM:
            Put<ub1>(attributep, sizep, c.Form);
            return OCI_SUCCESS;
        case OCI_ATTR_CHAR_SIZE:
            Put<ub2>(attributep, sizep, c.CharSize);
            return OCI_SUCCESS;
        default:
            return OCI_ERROR;
        }
    }
    // An attribute or handle type not listed fails with OCI_ERROR and sets no error text.
    return OCI_ERROR;
}

sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, OCIError* errhp)
{
    const TOciCallUse use(nullptr, errhp);
    std::string line = "OCIAttrSet" + Arg("htype", trghndltyp) + Arg("attr", attrtype);
    // Nothing is stored. The value is logged only for these three attributes, each read at its own
    // width, with the user name read as size bytes.
    if (attrtype == OCI_ATTR_PREFETCH_ROWS)
        line += Arg("value", *static_cast<ub4*>(attributep));
    else if (attrtype == OCI_ATTR_CHARSET_FORM)
        line += Arg("value", *static_cast<ub1*>(attributep));
    else if (attrtype == OCI_ATTR_USERNAME)
        line += " value=" + std::string(static_cast<const char*>(attributep), size);
    Script().Log(line);
    // The outcome depends only on whether a target handle was given.
    return trgthndlp ? OCI_SUCCESS : OCI_INVALID_HANDLE;
}

sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIParamGet" + Arg("htype", htype) + Arg("pos", pos));
    TOciTestHandle* stmt = H(hndlp);
    // Positions are 1-based. A position of 0, one past the column count, or a statement without a
    // scripted result fails with 24334.
    if (!stmt->Result || pos < 1 || pos > stmt->Result->Columns.size())
        return Fail(errhp, 24334, "no descriptor for this position");
    TOciTestHandle* param = NewHandle(OCI_DTYPE_PARAM, true);
    // The descriptor points into the result's Columns vector, so it must not be used after that
    // result is gone. It is released through OCIDescriptorFree with OCI_DTYPE_PARAM.
    param->Column = &stmt->Result->Columns[pos - 1];
    *parmdpp = param;
    return OCI_SUCCESS;
}

sword OCIServerAttach(OCIServer* /*srvhp*/, OCIError* errhp, const OraText* dblink, sb4 dblink_len, ub4 mode)
{
    // The connect string is logged in full, and the outcome depends only on whether the script has
    // a failure due for this call.
    Script().Log("OCIServerAttach dblink=" + std::string(reinterpret_cast<const char*>(dblink), dblink_len) +
                 Arg("mode", mode));
    sword rc = OCI_SUCCESS;
    Failing("OCIServerAttach", errhp, rc);
    return rc;
}

sword OCIServerDetach(OCIServer* /*srvhp*/, OCIError* errhp, ub4 mode)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIServerDetach" + Arg("mode", mode));
    return OCI_SUCCESS;
}

sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* /*usrhp*/, ub4 credt, ub4 mode)
{
    const TOciCallUse use(svchp, errhp);
    // Success unless the script has a failure due for OCISessionBegin. The credential type and
    // mode are only logged.
    Script().Log("OCISessionBegin" + Arg("cred", credt) + Arg("mode", mode));
    sword rc = OCI_SUCCESS;
    Failing("OCISessionBegin", errhp, rc);
    return rc;
}

sword OCISessionEnd(OCISvcCtx* svchp, OCIError* errhp, OCISession* /*usrhp*/, ub4 mode)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCISessionEnd" + Arg("mode", mode));
    return OCI_SUCCESS;
}

sword OCIServerVersion(void* hndlp, OCIError* errhp, OraText* bufp, ub4 bufsz, ub1 hndltype)
{
    // The handle goes to TOciCallUse only when it is a service context. The version text is fixed
    // and is cut to bufsz-1 bytes.
    const TOciCallUse use(hndltype == OCI_HTYPE_SVCCTX ? hndlp : nullptr, errhp);
    Script().Log("OCIServerVersion" + Arg("htype", hndltype));
    std::snprintf(reinterpret_cast<char*>(bufp), bufsz, "Test server 19.1\nVersion 19.1.0.0.0");
    return OCI_SUCCESS;
}

sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4 flags)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCITransCommit" + Arg("flags", flags));
    sword rc = OCI_SUCCESS;
    // Commit can be scripted to fail; rollback, detach, session end and break always succeed.
    Failing("OCITransCommit", errhp, rc);
    return rc;
}

sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4 flags)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCITransRollback" + Arg("flags", flags));
    return OCI_SUCCESS;
}

sword OCIBreak(void* /*hndlp*/, OCIError* errhp)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIBreak");
    return OCI_SUCCESS;
}

sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const OraText* stmttext, ub4 stmt_len,
                      const OraText* /*key*/, ub4 /*keylen*/, ub4 language, ub4 mode)
{
    const TOciCallUse use(svchp, errhp);
    std::string sql(reinterpret_cast<const char*>(stmttext), stmt_len);
    Script().Log("OCIStmtPrepare2 sql=" + sql + Arg("language", language) + Arg("mode", mode));
    // The statement handle is made and stored in *stmthp before the scripted failure is checked,
    // so even a failed prepare hands back a handle to release.
    TOciTestHandle* stmt = NewHandle(OCI_HTYPE_STMT, false);
    stmt->Sql = sql;
    // The service context is kept so OCIStmtRelease and OCIStmtFetch2 can pass it to TOciCallUse.
    stmt->SvcCtx = svchp;
    // The result is found from the SQL text. Without one, a later define fails with 1007 and a
    // fetch fails with 24338.
    stmt->Result = Script().FindResult(sql);
    *stmthp = reinterpret_cast<OCIStmt*>(stmt);
    sword rc = OCI_SUCCESS;
    Failing("OCIStmtPrepare2", errhp, rc);
    return rc;
}

sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const OraText* /*key*/, ub4 /*keylen*/, ub4 mode)
{
    const TOciCallUse use(stmthp ? H(stmthp)->SvcCtx : nullptr, errhp);
    Script().Log("OCIStmtRelease" + Arg("mode", mode));
    // Anything other than a statement handle is refused uncounted. Deleting the statement also
    // frees the defines it owns in Defines.
    if (!stmthp || H(stmthp)->Type != OCI_HTYPE_STMT)
        return OCI_INVALID_HANDLE;
    Script().Freed();
    delete H(stmthp); // NOLINT(cppcoreguidelines-owning-memory)
    return OCI_SUCCESS;
}

sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                     const OCISnapshot* /*snap_in*/, OCISnapshot* /*snap_out*/, ub4 mode)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCIStmtExecute" + Arg("iters", iters) + Arg("rowoff", rowoff) + Arg("mode", mode));
    // Playback is rewound before any failure check, so every execute, even a failing one, restarts
    // fetching at the first row. iters and rowoff are only logged.
    H(stmtp)->NextRow = 0;
    sword rc = OCI_SUCCESS;
    if (Failing("OCIStmtExecute", errhp, rc))
        return rc;
    // A scripted failure for this call comes first. After that the script may refuse this
    // particular SQL with its own code and text.
    if (auto refusal = Script().Refusal(H(stmtp)->Sql))
        return Fail(errhp, refusal->Code, refusal->Text);
    return rc;
}

sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 /*fetchOffset*/, ub4 mode)
{
    const TOciCallUse use(H(stmthp)->SvcCtx, errhp);
    Script().Log("OCIStmtFetch2" + Arg("nrows", nrows) + Arg("orientation", orientation) + Arg("mode", mode));
    // With a fetch delay set, each fetch sleeps for that long before any other work.
    if (Script().FetchDelay().count() > 0)
        std::this_thread::sleep_for(Script().FetchDelay());
    TOciTestHandle& stmt = *H(stmthp);
    stmt.RowsFetched = 0;
    sword rc = OCI_SUCCESS;
    if (Failing("OCIStmtFetch2", errhp, rc))
        return rc;
    if (!stmt.Result)
        return Fail(errhp, 24338, "statement handle not executed");
    const auto& rows = stmt.Result->Rows;
    // RowCount, when set, replaces the number of scripted rows, and the rows repeat in turn. For
    // example, 2 rows with RowCount 5 deliver rows 0, 1, 0, 1, 0.
    const std::size_t count = stmt.Result->RowCount ? stmt.Result->RowCount : rows.size();
    for (; stmt.RowsFetched < nrows && stmt.NextRow < count; ++stmt.RowsFetched, ++stmt.NextRow)
        for (auto& d : stmt.Defines) {
            // A define reads the cell at its 1-based position and writes it at index RowsFetched
            // in its own arrays, so those arrays must hold nrows entries.
            const TOciScriptCell& cell = rows[stmt.NextRow % rows.size()][d->Position - 1];
            int code = Deliver(*d, stmt.RowsFetched, cell, stmt.Result->TemporaryLobs);
            // Truncation only downgrades the result to OCI_SUCCESS_WITH_INFO and fetching goes on.
            // Any other code stops at once, and rows already written stay in place.
            if (code == ORA_COLUMN_TRUNCATED)
                rc = OCI_SUCCESS_WITH_INFO;
            else if (code)
                return Fail(errhp, code, "inconsistent datatypes: the define does not fit the column");
        }
    // Getting fewer rows than asked gives OCI_NO_DATA, even when some were delivered, and this
    // hides the truncation result. For example, asking for 10 with 3 left delivers 3 and reports
    // OCI_NO_DATA. A fetch of 0 rows returns rc.
    if (nrows > 0 && stmt.RowsFetched < nrows)
        return OCI_NO_DATA;
    return rc;
}

sword OCIBindByName(OCIStmt* /*stmtp*/, OCIBind** bindpp, OCIError* errhp, const OraText* placeholder, sb4 placeh_len,
                    void* /*valuep*/, sb4 value_sz, ub2 dty, void* /*indp*/, ub2* /*alenp*/, ub2* /*rcodep*/,
                    ub4 /*maxarr_len*/, ub4* /*curelep*/, ub4 mode)
{
    const TOciCallUse use(nullptr, errhp);
    // Only the placeholder name, size, type and mode are logged. The value, indicator and length
    // pointers are never read.
    Script().Log("OCIBindByName name=" + std::string(reinterpret_cast<const char*>(placeholder), placeh_len) +
                 Arg("size", value_sz) + Arg("dty", dty) + Arg("mode", mode));
    // Bind handles live as long as their statement; one stands for all here.
    static TOciTestHandle bind(OCI_HTYPE_BIND, false);
    *bindpp = reinterpret_cast<OCIBind*>(&bind);
    return OCI_SUCCESS;
}

sword OCIDefineByPos2(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position, void* valuep, sb8 value_sz,
                      ub2 dty, void* indp, ub4* rlenp, ub2* rcodep, ub4 mode)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIDefineByPos2" + Arg("pos", position) + Arg("size", value_sz) + Arg("dty", dty) +
                 Arg("mode", mode));
    TOciTestHandle& stmt = *H(stmtp);
    // Positions are checked against the scripted columns. With no result, or a position outside 1
    // to the column count, the call fails with 1007.
    if (!stmt.Result || position < 1 || position > stmt.Result->Columns.size())
        return Fail(errhp, 1007, "variable not in select list");
    // One buffer holds at most 32 767 bytes of text or RAW; longer values need pieces.
    if (!(mode & OCI_DYNAMIC_FETCH) && (dty == SQLT_CHR || dty == SQLT_BIN) && value_sz > 32767)
        return Fail(errhp, 1062, "unable to allocate memory for define buffer");
    // A define handle passed in is redefined: new buffers for its position.
    TOciTestHandle* d = *defnpp ? H(*defnpp) : nullptr;
    if (d && (d->Type != OCI_HTYPE_DEFINE || d->Position != position))
        return Fail(errhp, 24317, "define handle used in a different position");
    if (!d) {
        // New defines belong to the statement and are freed with it.
        stmt.Defines.push_back(std::make_unique<TOciTestHandle>(OCI_HTYPE_DEFINE, false));
        d = stmt.Defines.back().get();
    }
    d->Position = position;
    // Only the pointers are stored. The buffers are written by later fetches, so they must stay
    // valid until fetching ends.
    d->Value = valuep;
    d->ValueSize = value_sz;
    d->DataType = dty;
    d->Indicators = static_cast<sb2*>(indp);
    d->Lengths = rlenp;
    d->Codes = rcodep;
    d->Mode = mode;
    *defnpp = reinterpret_cast<OCIDefine*>(d);
    return OCI_SUCCESS;
}

sword OCIDefineDynamic(OCIDefine* defnp, OCIError* errhp, void* octxp, OCICallbackDefine ocbfp)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCIDefineDynamic");
    TOciTestHandle& d = *H(defnp);
    // Only a define made in OCI_DYNAMIC_FETCH mode takes a callback; any other fails with 24304.
    if (!(d.Mode & OCI_DYNAMIC_FETCH))
        return Fail(errhp, 24304, "datatype not allowed for this call");
    d.CallbackContext = octxp;
    // DeliverPieces calls this callback once per piece of each fetched cell.
    d.Callback = ocbfp;
    return OCI_SUCCESS;
}

sword OCILobRead2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp, oraub8* char_amtp,
                  oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* /*ctxp*/, OCICallbackLobRead2 /*cbfp*/,
                  ub2 csid, ub1 csfrm)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCILobRead2" + Arg("byte_amt", static_cast<long long>(*byte_amtp)) +
                 Arg("char_amt", static_cast<long long>(*char_amtp)) + Arg("offset", static_cast<long long>(offset)) +
                 Arg("bufl", static_cast<long long>(bufl)) + Arg("piece", piece) + Arg("csid", csid) +
                 Arg("csfrm", csfrm));
    sword rc = OCI_SUCCESS;
    if (Failing("OCILobRead2", errhp, rc))
        return rc;
    TOciTestHandle& lob = *H(locp);
    // Polling: the first call starts at `offset`, each next one goes on where the last stopped.
    if (piece == OCI_FIRST_PIECE || piece == OCI_ONE_PIECE)
        lob.LobReadPos = static_cast<std::size_t>(offset - 1);
    // A read starting at or past the end returns an amount of 0 and OCI_NO_DATA.
    if (lob.LobReadPos >= lob.Lob.size()) {
        *byte_amtp = 0;
        return OCI_NO_DATA;
    }
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bufl), lob.Lob.size() - lob.LobReadPos);
    std::memcpy(bufp, lob.Lob.data() + lob.LobReadPos, n);
    lob.LobReadPos += n;
    *byte_amtp = n;
    return lob.LobReadPos < lob.Lob.size() ? OCI_NEED_DATA : OCI_SUCCESS;
}

sword OCILobWrite2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp, oraub8* char_amtp,
                   oraub8 offset, void* bufp, oraub8 buflen, ub1 piece, void* /*ctxp*/, OCICallbackLobWrite2 /*cbfp*/,
                   ub2 csid, ub1 csfrm)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCILobWrite2" + Arg("byte_amt", static_cast<long long>(*byte_amtp)) +
                 Arg("char_amt", static_cast<long long>(*char_amtp)) + Arg("offset", static_cast<long long>(offset)) +
                 Arg("buflen", static_cast<long long>(buflen)) + Arg("piece", piece) + Arg("csid", csid) +
                 Arg("csfrm", csfrm));
    // Whatever the offset or piece, the whole LOB content is replaced by this one buffer, and the
    // amount is not written back.
    H(locp)->Lob.assign(static_cast<const char*>(bufp), static_cast<std::size_t>(buflen));
    return OCI_SUCCESS;
}

sword OCILobCreateTemporary(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, ub2 csid, ub1 csfrm, ub1 lobtype,
                            boolean cache, OCIDuration duration)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCILobCreateTemporary" + Arg("csid", csid) + Arg("csfrm", csfrm) + Arg("lobtype", lobtype) +
                 Arg("cache", cache) + Arg("duration", duration));
    // Fetch also sets this flag, from the scripted result's TemporaryLobs.
    H(locp)->TemporaryLob = true;
    return OCI_SUCCESS;
}

sword OCILobFreeTemporary(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp)
{
    const TOciCallUse use(svchp, errhp);
    Script().Log("OCILobFreeTemporary");
    // Freeing a locator that is not temporary fails with 22275, so a second free of the same
    // locator fails.
    if (!H(locp)->TemporaryLob)
        return Fail(errhp, 22275, "invalid LOB locator specified");
    H(locp)->TemporaryLob = false;
    return OCI_SUCCESS;
}

sword OCILobIsTemporary(OCIEnv* /*envhp*/, OCIError* errhp, OCILobLocator* locp, boolean* is_temporary)
{
    const TOciCallUse use(nullptr, errhp);
    Script().Log("OCILobIsTemporary");
    *is_temporary = H(locp)->TemporaryLob ? 1 : 0;
    return OCI_SUCCESS;
}

sword OCIDateTimeConstruct(void* /*hndl*/, OCIError* err, OCIDateTime* datetime, sb2 yr, ub1 mnth, ub1 dy, ub1 hr,
                           ub1 mm, ub1 ss, ub4 fsec, OraText* timezone, std::size_t timezone_length)
{
    const TOciCallUse use(nullptr, err);
    // A null zone gives an empty zone string. The zone is only logged, and the stored offset is
    // always 0.
    std::string zone = timezone ? std::string(reinterpret_cast<const char*>(timezone), timezone_length) : "";
    Script().Log("OCIDateTimeConstruct" + Arg("year", yr) + Arg("fsec", fsec) + " zone=" + zone);
    H(datetime)->DateTime = {yr, mnth, dy, hr, mm, ss, fsec, 0};
    return OCI_SUCCESS;
}

sword OCIDateTimeGetDate(void* /*hndl*/, OCIError* err, const OCIDateTime* date, sb2* yr, ub1* mnth, ub1* dy)
{
    const TOciCallUse use(nullptr, err);
    Script().Log("OCIDateTimeGetDate");
    // These return the fields as stored by OCIDateTimeConstruct or taken from a fetched cell.
    const TOciScriptDateTime& v = H(date)->DateTime;
    *yr = v.Year;
    *mnth = v.Month;
    *dy = v.Day;
    return OCI_SUCCESS;
}

sword OCIDateTimeGetTime(void* /*hndl*/, OCIError* err, OCIDateTime* datetime, ub1* hr, ub1* mm, ub1* ss, ub4* fsec)
{
    const TOciCallUse use(nullptr, err);
    Script().Log("OCIDateTimeGetTime");
    const TOciScriptDateTime& v = H(datetime)->DateTime;
    *hr = v.Hour;
    *mm = v.Minute;
    *ss = v.Second;
    *fsec = v.Fraction;
    return OCI_SUCCESS;
}

sword OCIDateTimeGetTimeZoneOffset(void* /*hndl*/, OCIError* err, const OCIDateTime* datetime, sb1* hr, sb1* mm)
{
    const TOciCallUse use(nullptr, err);
    Script().Log("OCIDateTimeGetTimeZoneOffset" + Arg("type", H(datetime)->Type));
    // A plain timestamp has no zone and fails with 1878. The zoned types split the stored minutes.
    // For example, -330 gives hours -5 and minutes -30, because C++ division truncates toward zero
    // and so both parts keep the same sign.
    if (H(datetime)->Type == OCI_DTYPE_TIMESTAMP)
        return Fail(err, 1878, "specified field not found in datetime or interval");
    const int offset = H(datetime)->DateTime.OffsetMinutes;
    *hr = static_cast<sb1>(offset / 60);
    *mm = static_cast<sb1>(offset % 60);
    return OCI_SUCCESS;
}

} // extern "C"

// Each entry point has the type the back end calls it through.
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a function's name, not an expression
#define TABRELAY_OCI_SAME_TYPE(name) static_assert(std::is_same_v<decltype(&name), Oci::T##name>);
// Expands the check once for each function name the list macro supplies, so if any prototype here
// stops matching its Oci::T type, the build fails.
TABRELAY_OCI_FUNCTIONS(TABRELAY_OCI_SAME_TYPE)
#undef TABRELAY_OCI_SAME_TYPE
