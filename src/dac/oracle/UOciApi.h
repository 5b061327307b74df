/*
 * Declares, in namespace Oci, the scalar types, the opaque handle types, the codes and one pointer
 * type per client function. The function names are then listed once in TABRELAY_OCI_FUNCTIONS, and
 * TOciApi is built from that list. Each name X in the list needs a matching type Oci::TX, because
 * the member macro joins the two; adding a call takes one typedef and one X(...) line. The
 * connection code gets a TOciApi from TOciLibrary, calls through its pointers and compares each
 * sword result with the return codes. It passes the handle, attribute and type codes from here as
 * the calls' untyped arguments.
 */
#pragma once

// The part of Oracle's C interface (OCI) this program calls, written from
// Oracle's public OCI documentation. The library is loaded at run time
// (TOciLibrary), so nothing here is linked: the functions are pointers that
// dlsym fills.

#include <cstddef>
#include <cstdint>

namespace Oci {

// Scalar types of the interface.
using sword = int;
using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using sb8 = std::int64_t;
using oraub8 = std::uint64_t;
using OraText = unsigned char;
using boolean = int;
using OCIDuration = ub2;

// Opaque handles and descriptors.
struct OCIEnv;
// These are declared but never defined, so each is an incomplete type: code holds only pointers
// that the library hands out and can neither copy nor size the objects.
struct OCIError;
struct OCISvcCtx;
struct OCIServer;
struct OCISession;
struct OCIStmt;
struct OCIBind;
struct OCIDefine;
struct OCIParam;
struct OCISnapshot;
struct OCILobLocator;
struct OCIDateTime;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
// This still means success: Connect accepts it beside OCI_SUCCESS after creating the environment,
// and the session start treats warnings such as an expiring password as success.
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
// Returned between the pieces of a LOB read or write done by polling, while more of the requested
// amount remains.
constexpr sword OCI_NEED_DATA = 99;
// Ends a fetch when no further rows remain, so it is an outcome to test for, not an error.
constexpr sword OCI_NO_DATA = 100;
// For negative codes the details sit in the error handle's records, and ErrorText reads up to
// eight of them.
constexpr sword OCI_ERROR = -1;
// ErrorText answers this code with a fixed message and reads no records, because the handle passed
// may itself be the bad one.
constexpr sword OCI_INVALID_HANDLE = -2;

// Modes.
constexpr ub4 OCI_DEFAULT = 0x00;
// Connect creates its environment in this mode, so the handles may be used from more than one
// thread, as Cancel's lock around OCIBreak expects.
constexpr ub4 OCI_THREADED = 0x01;
// SessionMode maps the ConnectMode option cmSysDBA or cmSysOper to one of these two, and an empty
// value or cmNormal to OCI_DEFAULT; it refuses any other value.
constexpr ub4 OCI_SYSDBA = 0x02;
constexpr ub4 OCI_SYSOPER = 0x04;
constexpr ub4 OCI_COMMIT_ON_SUCCESS = 0x20;
// The language argument of OCIStmtPrepare2; it has the same value as OCI_THREADED, but the two are
// read by different parameters.
constexpr ub4 OCI_NTV_SYNTAX = 1;
constexpr ub2 OCI_FETCH_NEXT = 0x02;
// A define mode: a column defined with it gets its data from the callback that OCIDefineDynamic
// installs, not from a fixed buffer.
constexpr ub4 OCI_DYNAMIC_FETCH = 0x02;
// What a define callback returns to go on.
constexpr sb4 OCI_CONTINUE = -24200;

// Credentials for OCISessionBegin.
constexpr ub4 OCI_CRED_RDBMS = 1;
// When a Username is given, Connect sets the username and password and uses OCI_CRED_RDBMS;
// otherwise it uses this external credential, so no password is sent.
constexpr ub4 OCI_CRED_EXT = 2;

// Handle types.
constexpr ub4 OCI_HTYPE_ENV = 1;
// Each handle call also takes the handle's type code, because handles travel as void pointers;
// ErrorText passes OCI_HTYPE_ENV for the environment and OCI_HTYPE_ERROR for an error handle.
constexpr ub4 OCI_HTYPE_ERROR = 2;
// ServerVersion passes this as the ub1 hndltype argument, which the small value fits.
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_BIND = 5;
constexpr ub4 OCI_HTYPE_DEFINE = 6;
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;

// Descriptor types.
constexpr ub4 OCI_DTYPE_LOB = 50;
// Descriptors are allocated with OCIDescriptorAlloc and released with OCIDescriptorFree, not with
// the handle calls, and they take these codes.
constexpr ub4 OCI_DTYPE_PARAM = 53;
// The three timestamp descriptor kinds, one each for SQLT_TIMESTAMP, SQLT_TIMESTAMP_TZ and
// SQLT_TIMESTAMP_LTZ; an OCIDateTime pointer is one of them.
constexpr ub4 OCI_DTYPE_TIMESTAMP = 68;
constexpr ub4 OCI_DTYPE_TIMESTAMP_TZ = 69;
constexpr ub4 OCI_DTYPE_TIMESTAMP_LTZ = 70;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;
// An attribute code is read together with the handle or descriptor type passed beside it, so equal
// values for different targets do not clash.
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PRECISION = 5;
constexpr ub4 OCI_ATTR_SCALE = 6;
// This has the same value as OCI_ATTR_SCALE; the server attribute is set on a service context,
// while the scale is read from a parameter descriptor.
constexpr ub4 OCI_ATTR_SERVER = 6;
// Connect sets the server on the service context right after attaching, but sets the session only
// after OCISessionBegin has succeeded.
constexpr ub4 OCI_ATTR_SESSION = 7;
constexpr ub4 OCI_ATTR_ROW_COUNT = 9;
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
// Connect sets both from std::string data with an explicit byte length, so no terminating zero is
// needed.
constexpr ub4 OCI_ATTR_USERNAME = 22;
constexpr ub4 OCI_ATTR_PASSWORD = 23;
// Read into a ub2, the width of the OCI_STMT_* codes below.
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;
// Takes one of the SQLCS_* forms below; SQLCS_NCHAR selects the national character set, which
// Connect also sets to AL32UTF8.
constexpr ub4 OCI_ATTR_CHARSET_FORM = 32;
// Counts the rows the last fetch call delivered, whereas OCI_ATTR_ROW_COUNT counts all rows
// fetched or processed so far.
constexpr ub4 OCI_ATTR_ROWS_FETCHED = 197;
// A column's length in characters, as distinct from its byte size in OCI_ATTR_DATA_SIZE.
constexpr ub4 OCI_ATTR_CHAR_SIZE = 286;

// Statement types (OCI_ATTR_STMT_TYPE).
constexpr ub2 OCI_STMT_SELECT = 1;
// CREATE, DROP and ALTER are data definition statements, which Oracle commits on its own.
constexpr ub2 OCI_STMT_CREATE = 5;
constexpr ub2 OCI_STMT_DROP = 6;
constexpr ub2 OCI_STMT_ALTER = 7;

// Character set forms and the character set this program speaks.
constexpr ub1 SQLCS_IMPLICIT = 1;
constexpr ub1 SQLCS_NCHAR = 2;
// Connect passes this as both the charset and the ncharset of OCIEnvNlsCreate, so text crosses the
// interface as UTF-8 whatever the client's locale settings are.
constexpr ub2 AL32UTF8_CHARSET_ID = 873;

// LOB pieces, temporary LOB kinds and durations.
constexpr ub1 OCI_ONE_PIECE = 0;
// With the LOB callbacks null, a transfer split over several calls starts with OCI_FIRST_PIECE and
// goes on with OCI_NEXT_PIECE while OCI_NEED_DATA comes back; OCI_ONE_PIECE does the whole
// transfer in one call.
constexpr ub1 OCI_FIRST_PIECE = 1;
constexpr ub1 OCI_NEXT_PIECE = 2;
// These are the lobtype argument of OCILobCreateTemporary; they share values with the piece codes
// but go to a different parameter.
constexpr ub1 OCI_TEMP_BLOB = 1;
constexpr ub1 OCI_TEMP_CLOB = 2;
// A temporary LOB of this duration lives until OCILobFreeTemporary is called or the session ends.
constexpr OCIDuration OCI_DURATION_SESSION = 10;

// Data type codes: those a describe reports and those used to bind and define.
constexpr ub2 SQLT_CHR = 1; // VARCHAR2, NVARCHAR2
constexpr ub2 SQLT_NUM = 2; // NUMBER, FLOAT
constexpr ub2 SQLT_FLT = 4;
// A zero-terminated string, so its buffer needs one byte beyond the longest text.
constexpr ub2 SQLT_STR = 5;
constexpr ub2 SQLT_VNU = 6; // NUMBER with a leading length byte
constexpr ub2 SQLT_LNG = 8; // LONG
constexpr ub2 SQLT_VCS = 9;
constexpr ub2 SQLT_RID = 11; // ROWID
constexpr ub2 SQLT_DAT = 12; // DATE, 7 bytes
// SQLT_BFLOAT and SQLT_BDOUBLE bind or define a C float and double; SQLT_IBFLOAT and SQLT_IBDOUBLE
// below are the codes a describe reports for such columns.
constexpr ub2 SQLT_BFLOAT = 21;
constexpr ub2 SQLT_BDOUBLE = 22;
constexpr ub2 SQLT_BIN = 23; // RAW
constexpr ub2 SQLT_LBI = 24; // LONG RAW
constexpr ub2 SQLT_ROWID_INTERNAL = 69;
constexpr ub2 SQLT_LVC = 94; // LONG VARCHAR: 4-byte length, then the text
constexpr ub2 SQLT_LVB = 95; // LONG VARRAW: 4-byte length, then the bytes
constexpr ub2 SQLT_AFC = 96; // CHAR, NCHAR
constexpr ub2 SQLT_AVC = 97;
constexpr ub2 SQLT_IBFLOAT = 100;  // BINARY_FLOAT
constexpr ub2 SQLT_IBDOUBLE = 101; // BINARY_DOUBLE
constexpr ub2 SQLT_RDD = 104;      // ROWID, UROWID as a describe reports them
// One code covers both CLOB and NCLOB; OCI_ATTR_CHARSET_FORM tells an NCLOB from a CLOB.
constexpr ub2 SQLT_CLOB = 112;     // CLOB, NCLOB
constexpr ub2 SQLT_BLOB = 113;
// A BFILE, which is a locator to a file kept outside the database.
constexpr ub2 SQLT_BFILEE = 114;
// Internal codes of the date-time types (a describe may report these too).
constexpr ub2 SQLT_TIMESTAMP_INTERNAL = 180;
constexpr ub2 SQLT_TIMESTAMP_TZ_INTERNAL = 181;
constexpr ub2 SQLT_INTERVAL_YM_INTERNAL = 182;
constexpr ub2 SQLT_INTERVAL_DS_INTERNAL = 183;
// The external codes 184 to 190 pair with the internal ones from 180 to 183, ANSI DATE aside, and
// a column may be reported under either code, so both must be handled alike.
constexpr ub2 SQLT_DATE = 184; // ANSI DATE
constexpr ub2 SQLT_TIMESTAMP = 187;
constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
constexpr ub2 SQLT_INTERVAL_YM = 189;
constexpr ub2 SQLT_INTERVAL_DS = 190;
constexpr ub2 SQLT_UROWID_INTERNAL = 208;
// The local-time-zone pair is numbered apart from the other date-time codes, so a range test over
// 180 to 190 misses 231 and 232.
constexpr ub2 SQLT_TIMESTAMP_LTZ_INTERNAL = 231;
constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;

// Column-level return codes of a fetch.
constexpr ub2 ORA_COLUMN_TRUNCATED = 1406;

// Memory hooks of OCIEnvNlsCreate (always passed as null here).
using OCIMallocHook = void* (*)(void* ctx, std::size_t size);
using OCIReallocHook = void* (*)(void* ctx, void* memptr, std::size_t newsize);
using OCIFreeHook = void (*)(void* ctx, void* memptr);
// Streaming callbacks of the LOB calls (always passed as null: polling is used).
using OCICallbackLobRead2 = sb4 (*)(void* ctxp, const void* bufp, oraub8 lenp, ub1 piecep, void** changed_bufpp,
                                    oraub8* changed_lenp);
using OCICallbackLobWrite2 = sb4 (*)(void* ctxp, void* bufp, oraub8* lenp, ub1* piecep, void** changed_bufpp,
                                     oraub8* changed_lenp);

// The callback of a dynamic define: where the next piece of row `iter` goes.
using OCICallbackDefine = sb4 (*)(void* octxp, OCIDefine* defnp, ub4 iter, void** bufpp, ub4** alenpp, ub1* piecep,
                                  void** indpp, ub2** rcodep);

// Function pointer types, one per function.
using TOCIEnvNlsCreate = sword (*)(OCIEnv** envhpp, ub4 mode, void* ctxp, OCIMallocHook malocfp, OCIReallocHook ralocfp,
                                   OCIFreeHook mfreefp, std::size_t xtramemsz, void** usrmempp, ub2 charset,
                                   ub2 ncharset);
using TOCIHandleAlloc = sword (*)(const void* parenth, void** hndlpp, ub4 type, std::size_t xtramem_sz,
                                  void** usrmempp);
using TOCIHandleFree = sword (*)(void* hndlp, ub4 type);
using TOCIDescriptorAlloc = sword (*)(const void* parenth, void** descpp, ub4 type, std::size_t xtramem_sz,
                                      void** usrmempp);
using TOCIDescriptorFree = sword (*)(void* descp, ub4 type);
using TOCIErrorGet = sword (*)(void* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp, ub4 bufsiz,
                               ub4 type);
using TOCIAttrGet = sword (*)(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype,
                              OCIError* errhp);
using TOCIAttrSet = sword (*)(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype,
                              OCIError* errhp);
using TOCIParamGet = sword (*)(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos);
using TOCIServerAttach = sword (*)(OCIServer* srvhp, OCIError* errhp, const OraText* dblink, sb4 dblink_len, ub4 mode);
using TOCIServerDetach = sword (*)(OCIServer* srvhp, OCIError* errhp, ub4 mode);
using TOCISessionBegin = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode);
using TOCISessionEnd = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 mode);
using TOCIServerVersion = sword (*)(void* hndlp, OCIError* errhp, OraText* bufp, ub4 bufsz, ub1 hndltype);
using TOCITransCommit = sword (*)(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
using TOCITransRollback = sword (*)(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
using TOCIBreak = sword (*)(void* hndlp, OCIError* errhp);
using TOCIStmtPrepare2 = sword (*)(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const OraText* stmttext,
                                   ub4 stmt_len, const OraText* key, ub4 keylen, ub4 language, ub4 mode);
using TOCIStmtRelease = sword (*)(OCIStmt* stmthp, OCIError* errhp, const OraText* key, ub4 keylen, ub4 mode);
using TOCIStmtExecute = sword (*)(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                                  const OCISnapshot* snap_in, OCISnapshot* snap_out, ub4 mode);
using TOCIStmtFetch2 = sword (*)(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 fetchOffset,
                                 ub4 mode);
using TOCIBindByName = sword (*)(OCIStmt* stmtp, OCIBind** bindpp, OCIError* errhp, const OraText* placeholder,
                                 sb4 placeh_len, void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp,
                                 ub2* rcodep, ub4 maxarr_len, ub4* curelep, ub4 mode);
using TOCIDefineByPos2 = sword (*)(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position, void* valuep,
                                   sb8 value_sz, ub2 dty, void* indp, ub4* rlenp, ub2* rcodep, ub4 mode);
using TOCIDefineDynamic = sword (*)(OCIDefine* defnp, OCIError* errhp, void* octxp, OCICallbackDefine ocbfp);
using TOCILobRead2 = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                               oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* ctxp,
                               OCICallbackLobRead2 cbfp, ub2 csid, ub1 csfrm);
using TOCILobWrite2 = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                                oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 buflen, ub1 piece, void* ctxp,
                                OCICallbackLobWrite2 cbfp, ub2 csid, ub1 csfrm);
using TOCILobCreateTemporary = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, ub2 csid, ub1 csfrm,
                                         ub1 lobtype, boolean cache, OCIDuration duration);
using TOCILobFreeTemporary = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp);
using TOCILobIsTemporary = sword (*)(OCIEnv* envhp, OCIError* errhp, OCILobLocator* locp, boolean* is_temporary);
using TOCIDateTimeConstruct = sword (*)(void* hndl, OCIError* err, OCIDateTime* datetime, sb2 yr, ub1 mnth, ub1 dy,
                                        ub1 hr, ub1 mm, ub1 ss, ub4 fsec, OraText* timezone,
                                        std::size_t timezone_length);
using TOCIDateTimeGetDate = sword (*)(void* hndl, OCIError* err, const OCIDateTime* date, sb2* yr, ub1* mnth, ub1* dy);
using TOCIDateTimeGetTime = sword (*)(void* hndl, OCIError* err, OCIDateTime* datetime, ub1* hr, ub1* mm, ub1* ss,
                                      ub4* fsec);
using TOCIDateTimeGetTimeZoneOffset = sword (*)(void* hndl, OCIError* err, const OCIDateTime* datetime, sb1* hr,
                                                sb1* mm);

} // namespace Oci

// Every function the program resolves, in one list so that the struct and the
// loader cannot drift apart.
#define TABRELAY_OCI_FUNCTIONS(X)                                                                                      \
    X(OCIEnvNlsCreate)                                                                                                 \
    X(OCIHandleAlloc)                                                                                                  \
    X(OCIHandleFree)                                                                                                   \
    X(OCIDescriptorAlloc)                                                                                              \
    X(OCIDescriptorFree)                                                                                               \
    X(OCIErrorGet)                                                                                                     \
    X(OCIAttrGet)                                                                                                      \
    X(OCIAttrSet)                                                                                                      \
    X(OCIParamGet)                                                                                                     \
    X(OCIServerAttach)                                                                                                 \
    X(OCIServerDetach)                                                                                                 \
    X(OCISessionBegin)                                                                                                 \
    X(OCISessionEnd)                                                                                                   \
    X(OCIServerVersion)                                                                                                \
    X(OCITransCommit)                                                                                                  \
    X(OCITransRollback)                                                                                                \
    X(OCIBreak)                                                                                                        \
    X(OCIStmtPrepare2)                                                                                                 \
    X(OCIStmtRelease)                                                                                                  \
    X(OCIStmtExecute)                                                                                                  \
    X(OCIStmtFetch2)                                                                                                   \
    X(OCIBindByName)                                                                                                   \
    X(OCIDefineByPos2)                                                                                                 \
    X(OCIDefineDynamic)                                                                                                \
    X(OCILobRead2)                                                                                                     \
    X(OCILobWrite2)                                                                                                    \
    X(OCILobCreateTemporary)                                                                                           \
    X(OCILobFreeTemporary)                                                                                             \
    X(OCILobIsTemporary)                                                                                               \
    X(OCIDateTimeConstruct)                                                                                            \
    X(OCIDateTimeGetDate)                                                                                              \
    X(OCIDateTimeGetTime)                                                                                              \
    X(OCIDateTimeGetTimeZoneOffset)

// The functions of one loaded library.
struct TOciApi {
// For each listed name, declares a member of that name and of type Oci::T<name>, null until the
// loader stores the resolved address; a name with no such typedef stops the build.
#define TABRELAY_OCI_MEMBER(name) Oci::T##name name = nullptr;
    // Produces one member per list entry, in list order.
    TABRELAY_OCI_FUNCTIONS(TABRELAY_OCI_MEMBER)
#undef TABRELAY_OCI_MEMBER
};
