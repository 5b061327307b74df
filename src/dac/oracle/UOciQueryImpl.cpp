#include "dac/oracle/UOciQueryImpl.h"

#include "dac/UDatabaseError.h"
#include "dac/USqlParamParser.h"
#include "dac/oracle/UOciConnectionImpl.h"
#include "dac/oracle/UOciTypes.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>

using namespace Oci;

namespace {

// Values longer than this go as temporary LOBs: a text or RAW bind is
// limited to 32767 bytes.
constexpr std::size_t LargeBindSize = 32767;
constexpr std::size_t LobChunkSize = 1u << 20;
// Bytes per character of AL32UTF8, the client character set.
constexpr std::size_t MaxBytesPerChar = 4;

// The character set of a LOB's text as this program reads and writes it:
// the environment's, for both forms; none for bytes.
ub2 LobCharset(bool bytes)
{
    return bytes ? 0 : AL32UTF8_CHARSET_ID;
}

// The largest text or RAW value a define takes in one buffer.
constexpr std::size_t LargestStaticDefine = 32767;
// Piecewise values (LONG, LONG RAW, wider text) arrive in pieces of this size.
constexpr std::size_t PieceSize = 64u << 10;
// What a LONG define announces as its most: 2 GB, a LONG's limit.
constexpr sb8 LongMaxSize = 0x7FFFFFFF;

// Pieces: received through a dynamic define, piece by piece, into a value
// that grows as it needs, so no buffer is fixed at the most a value can be.
enum class TKind { Text, Bytes, Number, Double, Float, Date, Timestamp, TimestampTz, Lob, Pieces };

std::optional<double> ParseDouble(const std::string& s)
{
    if (s == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return d;
}

std::string OffsetText(int minutes)
{
    char buf[16];
    int m = minutes < 0 ? -minutes : minutes;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
    return buf;
}

} // namespace

struct TOciQueryImpl::TBind {
    std::string Name;
    std::string Placeholder; // as written in the statement: ":name" or ':"Name"'
    std::string Text;        // a value that had to be converted
    double Double = 0;
    unsigned char Date[7] = {};
    sb2 Indicator = 0;
    TOciTimestampHandle Timestamp;
    TOciTimestampTzHandle TimestampTz;
    TOciLobHandle Lob;
    bool TemporaryLob = false;
    OCIBind* Handle = nullptr;
};

// What one block of rows of a column is fetched into.
struct TOciQueryImpl::TColumnSlot {
    std::vector<std::string> Pieces; // Pieces: each row's value as it arrives
    std::vector<std::size_t> Filled; // Pieces: bytes of each row's value before its last piece
    std::unique_ptr<char[]> Buffer;
    std::vector<sb2> Indicators;
    std::vector<ub4> Lengths;
    std::vector<ub2> Codes;
    TOciDescriptorArray Descriptors;
};

struct TOciQueryImpl::TColumn {
    TOciColumnDesc Desc;
    TKind Kind = TKind::Text;
    ub2 DefineType = SQLT_CHR;
    std::size_t Width = 0; // bytes per row in Buffer; for Pieces, the buffer memory a row counts for
    sb8 DefineSize = 0;    // the most a value can be, as the define announces it
    ub4 DescriptorType = 0;
    OCIDefine* Handle = nullptr;
    std::vector<TColumnSlot> Slots; // their buffers made as the ring of blocks first reaches each
    std::size_t FillSlot = 0;       // Pieces: the slot the fetch in flight fills
    std::string Value;              // the current row's value where it had to be rendered
};

TOciQueryImpl::TOciQueryImpl(TOciConnectionImpl& connection) : FConnection(&connection)
{
    connection.RegisterQuery(this);
}

TOciQueryImpl::~TOciQueryImpl()
{
    if (!FConnection)
        return;
    Detach();
    FConnection->UnregisterQuery(this);
}

TOciConnectionImpl& TOciQueryImpl::Connection() const
{
    if (!FConnection)
        throw EDatabaseError("The Oracle connection of this query no longer exists");
    return *FConnection;
}

void TOciQueryImpl::PrepareStatement(const std::string& sql)
{
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    ReleaseStatement();
    OCIStmt* raw = nullptr;
    sword rc = api.OCIStmtPrepare2(c.SvcCtx(), &raw, c.Error(), reinterpret_cast<const OraText*>(sql.c_str()),
                                   static_cast<ub4>(sql.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT);
    FStmt = TOciStmtHandle(api, raw, c.Error());
    c.Check(rc, sql);
    ub2 type = 0;
    c.Check(api.OCIAttrGet(raw, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, c.Error()), sql);
    FStmtType = type;
    FStmtSql = sql;
}

void TOciQueryImpl::ReleaseStatement() noexcept
{
    FStmt.Reset();
    FStmtSql.clear();
    FStmtType = 0;
}

void TOciQueryImpl::ReleaseBinds() noexcept
{
    if (FConnection && FConnection->Connected())
        for (auto& b : FBinds)
            if (b->TemporaryLob)
                FConnection->Api().OCILobFreeTemporary(FConnection->SvcCtx(), FConnection->Error(), b->Lob.Get());
    FBinds.clear();
}

void TOciQueryImpl::BindParams(TParams& params)
{
    ReleaseBinds();
    // DDL takes no binds, and ":new" in a trigger body is no parameter.
    if (FStmtType == OCI_STMT_CREATE || FStmtType == OCI_STMT_ALTER || FStmtType == OCI_STMT_DROP)
        return;
    for (const TSqlParamRef& ref : FindSqlParams(FStmtSql, TSqlDialect::Oracle)) {
        // One bind per name binds every place the name appears.
        bool seen =
            std::any_of(FBinds.begin(), FBinds.end(), [&](const auto& b) { return SameText(b->Name, ref.Name); });
        if (seen)
            continue;
        TParam* p = params.FindParam(ref.Name);
        if (!p)
            throw EDatabaseError("Parameter '" + ref.Name + "' not found", "", FStmtSql);
        auto b = std::make_unique<TBind>();
        b->Name = ref.Name;
        b->Placeholder = FStmtSql.substr(ref.Pos, ref.Len);
        BindOne(*b, *p);
        FBinds.push_back(std::move(b));
    }
}

void TOciQueryImpl::BindOne(TBind& b, const TParam& p)
{
    using enum TFieldType;
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    const TFieldType type = p.DataType();
    const std::string& v = p.Value();
    const bool national = type == ftWideString || type == ftWideMemo;
    const bool bytes = IsBytesType(type);

    void* value = nullptr;
    sb8 size = 0;
    ub2 dty = SQLT_CHR;
    auto setText = [&](const std::string& text) {
        value = const_cast<char*>(text.data());
        size = static_cast<sb8>(text.size());
        dty = bytes ? SQLT_BIN : SQLT_CHR;
    };

    // Oracle holds an empty text or RAW as NULL.
    if (p.IsNull() || v.empty()) {
        b.Indicator = -1;
        value = b.Date;
        size = 1;
        dty = bytes ? SQLT_BIN : SQLT_CHR;
    } else if (v.size() > LargeBindSize && (bytes || !IsDateTimeType(type))) {
        const ub1 form = national ? SQLCS_NCHAR : SQLCS_IMPLICIT;
        b.Lob = TOciLobHandle::Alloc(api, c.Env());
        c.Check(api.OCILobCreateTemporary(c.SvcCtx(), c.Error(), b.Lob.Get(), 0, form,
                                          bytes ? OCI_TEMP_BLOB : OCI_TEMP_CLOB, 0, OCI_DURATION_SESSION),
                FStmtSql);
        b.TemporaryLob = true;
        oraub8 byteAmount = v.size(), charAmount = 0;
        c.Check(api.OCILobWrite2(c.SvcCtx(), c.Error(), b.Lob.Get(), &byteAmount, &charAmount, 1,
                                 const_cast<char*>(v.data()), v.size(), OCI_ONE_PIECE, nullptr, nullptr,
                                 LobCharset(bytes), form),
                FStmtSql);
        value = b.Lob.Address();
        size = sizeof(OCILobLocator*); // NOLINT(bugprone-sizeof-expression): OCI binds the locator's address

        dty = bytes ? SQLT_BLOB : SQLT_CLOB;
    } else if (bytes) { // NOLINT(bugprone-branch-clone): bytes never reach the typed branches below
        setText(v);
    } else if (type == ftFloat) {
        // Binary: NaN and the infinities pass, and no digit is lost to text.
        if (auto d = ParseDouble(v)) {
            b.Double = *d;
            value = &b.Double;
            size = sizeof(double);
            dty = SQLT_BDOUBLE;
        } else {
            setText(v);
        }
    } else if (type == ftBoolean) {
        // Oracle SQL before 23 has no boolean: flags live in NUMBER(1) or CHAR(1) as 1/0.
        if (auto flag = TryStrToBool(v))
            b.Text = *flag ? "1" : "0";
        else if (SameText(v, "t"))
            b.Text = "1";
        else if (SameText(v, "f"))
            b.Text = "0";
        else
            b.Text = v;
        setText(b.Text);
    } else if (type == ftDate || type == ftDateTime || type == ftTimeStamp || type == ftTimeStampOffset) {
        auto ts = ParseSQLTimeStamp(v);
        if (!ts) {
            setText(v); // the server names what is wrong with it
        } else if (!ts->HasOffset && ts->Fractions == 0 && type != ftTimeStamp && OciDateFromTimeStamp(*ts, b.Date)) {
            // A DATE compares with DATE columns without converting them.
            value = b.Date;
            size = 7;
            dty = SQLT_DAT;
        } else {
            std::string zone = ts->HasOffset ? OffsetText(ts->OffsetMinutes) : std::string();
            OCIDateTime* dt = nullptr;
            if (ts->HasOffset) {
                b.TimestampTz = TOciTimestampTzHandle::Alloc(api, c.Env());
                dt = b.TimestampTz.Get();
                value = b.TimestampTz.Address();
                dty = SQLT_TIMESTAMP_TZ;
            } else {
                b.Timestamp = TOciTimestampHandle::Alloc(api, c.Env());
                dt = b.Timestamp.Get();
                value = b.Timestamp.Address();
                dty = SQLT_TIMESTAMP;
            }
            size = sizeof(OCIDateTime*); // NOLINT(bugprone-sizeof-expression): OCI binds the descriptor's address
            c.Check(api.OCIDateTimeConstruct(
                        c.Session(), c.Error(), dt, static_cast<sb2>(AstronomicalYearToOci(ts->Year)),
                        static_cast<ub1>(ts->Month), static_cast<ub1>(ts->Day), static_cast<ub1>(ts->Hour),
                        static_cast<ub1>(ts->Minute), static_cast<ub1>(ts->Second), ts->Fractions,
                        zone.empty() ? nullptr : reinterpret_cast<OraText*>(zone.data()), zone.size()),
                    FStmtSql);
        }
    } else {
        setText(v);
    }

    c.Check(api.OCIBindByName(FStmt.Get(), &b.Handle, c.Error(), reinterpret_cast<const OraText*>(b.Placeholder.data()),
                              static_cast<sb4>(b.Placeholder.size()), value, static_cast<sb4>(size), dty, &b.Indicator,
                              nullptr, nullptr, 0, nullptr, OCI_DEFAULT),
            FStmtSql);
    // Long national text goes as a temporary NCLOB, which needs the form too.
    if (national && (dty == SQLT_CHR || dty == SQLT_CLOB)) {
        ub1 form = SQLCS_NCHAR;
        c.Check(api.OCIAttrSet(b.Handle, OCI_HTYPE_BIND, &form, 0, OCI_ATTR_CHARSET_FORM, c.Error()), FStmtSql);
    }
}

bool TOciQueryImpl::Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                            std::vector<TField>& fields)
{
    Close();
    TOciConnectionImpl& c = Connection();
    c.RequireConnected(sql);
    c.UseServiceContext();
    FRowsAffected = 0;
    if (Trim(sql).empty())
        return false;
    const TOciApi& api = c.Api();
    try {
        if (!FExplicitlyPrepared || sql != FStmtSql) {
            if (FExplicitlyPrepared)
                Unprepare();
            PrepareStatement(sql);
        }
        BindParams(params);
        if (FStmtType == OCI_STMT_SELECT) {
            // A query is never committed: that would end a SELECT ... FOR UPDATE
            // before its rows are read.
            c.Check(api.OCIStmtExecute(c.SvcCtx(), FStmt.Get(), c.Error(), 0, 0, nullptr, nullptr, OCI_DEFAULT), sql);
            Define(fields, options);
            // The block size is known only once the columns are: it applies from the first fetch on.
            ub4 prefetch = static_cast<ub4>(FBlockRows);
            c.Check(api.OCIAttrSet(FStmt.Get(), OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, c.Error()), sql);
            FActive = true;
            FLastBlock = false;
            FRowsInBlock = 0;
            FRow = 0;
            return true;
        }
        sword rc = api.OCIStmtExecute(c.SvcCtx(), FStmt.Get(), c.Error(), 1, 0, nullptr, nullptr, c.ExecuteMode());
        if (rc != OCI_NO_DATA)
            c.Check(rc, sql);
        ub4 count = 0;
        c.Check(api.OCIAttrGet(FStmt.Get(), OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_ROW_COUNT, c.Error()), sql);
        FRowsAffected = count;
    } catch (...) {
        Close();
        throw;
    }
    Close();
    return false;
}

void TOciQueryImpl::Define(std::vector<TField>& fields, const TQueryOptions& options)
{
    using enum TFieldType;
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    OCIError* err = c.Error();
    ub4 count = 0;
    c.Check(api.OCIAttrGet(FStmt.Get(), OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, err), FStmtSql);
    fields.clear();
    FColumns.clear();

    std::size_t rowBytes = 0;
    bool hasLong = false, hasLob = false;
    for (ub4 i = 1; i <= count; ++i) {
        void* raw = nullptr;
        c.Check(api.OCIParamGet(FStmt.Get(), OCI_HTYPE_STMT, err, &raw, i), FStmtSql);
        TOciParamHandle param = TOciParamHandle::Adopt(api, static_cast<OCIParam*>(raw));
        auto get = [&](void* target, ub4 attribute) {
            c.Check(api.OCIAttrGet(param.Get(), OCI_DTYPE_PARAM, target, nullptr, attribute, err), FStmtSql);
        };
        OraText* name = nullptr;
        ub4 nameLen = 0;
        c.Check(api.OCIAttrGet(param.Get(), OCI_DTYPE_PARAM, &name, &nameLen, OCI_ATTR_NAME, err), FStmtSql);
        ub2 dataType = 0, dataSize = 0, charSize = 0;
        sb2 precision = 0; // sb2 for the columns of a query (ub1 in an explicit describe)
        sb1 scale = 0;
        ub1 form = 0;
        get(&dataType, OCI_ATTR_DATA_TYPE);
        get(&dataSize, OCI_ATTR_DATA_SIZE);
        get(&precision, OCI_ATTR_PRECISION);
        get(&scale, OCI_ATTR_SCALE);
        get(&form, OCI_ATTR_CHARSET_FORM);
        get(&charSize, OCI_ATTR_CHAR_SIZE);

        auto col = std::make_unique<TColumn>();
        TOciColumnDesc& d = col->Desc;
        d.Name.assign(reinterpret_cast<const char*>(name), nameLen);
        d.DataType = dataType;
        d.Precision = precision;
        d.Scale = scale; // NOLINT(bugprone-signed-char-misuse): scales are signed (-127 for FLOAT)
        d.DataSize = dataSize;
        d.CharSize = charSize;
        d.CharsetForm = form ? form : SQLCS_IMPLICIT;

        fields.push_back(OciField(d, c.UseUnicode()));
        if (fields.back().DataType() == ftUnknown)
            throw EDatabaseError("Column \"" + d.Name + "\" has an Oracle data type (code " + std::to_string(dataType) +
                                     ") that this program cannot read",
                                 "", FStmtSql);

        auto set = [&](TKind kind, ub2 defineType, std::size_t width, ub4 descriptorType = 0) {
            col->Kind = kind;
            col->DefineType = defineType;
            col->Width = width;
            col->DefineSize = static_cast<sb8>(width);
            col->DescriptorType = descriptorType;
        };
        // LONG values can reach 2 GB: they come one row a trip, their memory that of the value.
        auto setLong = [&](ub2 defineType) {
            set(TKind::Pieces, defineType, PieceSize);
            col->DefineSize = LongMaxSize;
            hasLong = true;
        };
        switch (dataType) {
        case SQLT_NUM:
        case SQLT_VNU:
            set(TKind::Number, SQLT_VNU, 22);
            break;
        case SQLT_BFLOAT:
        case SQLT_IBFLOAT:
            set(TKind::Float, SQLT_BFLOAT, sizeof(float));
            break;
        case SQLT_FLT:
        case SQLT_BDOUBLE:
        case SQLT_IBDOUBLE:
            set(TKind::Double, SQLT_BDOUBLE, sizeof(double));
            break;
        case SQLT_DAT:
        case SQLT_DATE:
            set(TKind::Date, SQLT_DAT, 7);
            break;
        case SQLT_TIMESTAMP:
        case SQLT_TIMESTAMP_INTERNAL:
            set(TKind::Timestamp, SQLT_TIMESTAMP, sizeof(void*), OCI_DTYPE_TIMESTAMP);
            break;
        case SQLT_TIMESTAMP_TZ:
        case SQLT_TIMESTAMP_TZ_INTERNAL:
            set(TKind::TimestampTz, SQLT_TIMESTAMP_TZ, sizeof(void*), OCI_DTYPE_TIMESTAMP_TZ);
            break;
        case SQLT_TIMESTAMP_LTZ:
        case SQLT_TIMESTAMP_LTZ_INTERNAL:
            // Converted to the session's time zone; its offset is that zone's.
            set(TKind::TimestampTz, SQLT_TIMESTAMP_LTZ, sizeof(void*), OCI_DTYPE_TIMESTAMP_LTZ);
            break;
        case SQLT_INTERVAL_YM:
        case SQLT_INTERVAL_DS:
        case SQLT_INTERVAL_YM_INTERNAL:
        case SQLT_INTERVAL_DS_INTERNAL:
            set(TKind::Text, SQLT_CHR, 64);
            break;
        case SQLT_RDD:
        case SQLT_RID:
        case SQLT_ROWID_INTERNAL:
        case SQLT_UROWID_INTERNAL:
            set(TKind::Text, SQLT_CHR, OciRowidTextSize);
            break;
        case SQLT_BIN:
            set(TKind::Bytes, SQLT_BIN, std::max<std::size_t>(1, dataSize));
            break;
        case SQLT_LNG:
        case SQLT_LBI:
            setLong(dataType);
            break;
        case SQLT_CLOB:
            set(TKind::Lob, SQLT_CLOB, sizeof(void*), OCI_DTYPE_LOB);
            hasLob = true;
            break;
        case SQLT_BLOB:
            set(TKind::Lob, SQLT_BLOB, sizeof(void*), OCI_DTYPE_LOB);
            hasLob = true;
            break;
        default: {
            // Character types: room for the widest UTF-8 form of every character;
            // beyond what one define buffer takes, in pieces.
            std::size_t chars = charSize > 0 ? charSize : dataSize;
            std::size_t width = std::max<std::size_t>(1, chars) * MaxBytesPerChar;
            set(width > LargestStaticDefine ? TKind::Pieces : TKind::Text, SQLT_CHR, width);
        }
        }
        rowBytes += col->Width + sizeof(sb2) + sizeof(ub4) + sizeof(ub2);
        FColumns.push_back(std::move(col));
    }

    FBlockRows = hasLong ? 1 : BlockRows(options.FetchRows, rowBytes);
    // A LOB is read through the service context as its row becomes current,
    // and a LONG row may hold 2 GB: such results are fetched by the caller.
    FSlotCount = hasLob || hasLong ? 1 : FetchAheadBlocks + 1;
    FDefinedSlot = 0;
    FNextSlot = 0;
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        // Sized here, before the fetching thread fills any: the caller reads one while it fills another.
        FColumns[i]->Slots.resize(FSlotCount);
        DefineSlot(i, 0, err);
    }
}

void TOciQueryImpl::DefineSlot(std::size_t column, std::size_t slot, OCIError* err)
{
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    TColumn& col = *FColumns[column];
    TColumnSlot& s = col.Slots[slot];
    const bool pieces = col.Kind == TKind::Pieces;
    if (s.Indicators.empty()) {
        s.Indicators.assign(FBlockRows, 0);
        s.Lengths.assign(FBlockRows, 0);
        s.Codes.assign(FBlockRows, 0);
        if (pieces) {
            s.Pieces.resize(FBlockRows);
            s.Filled.assign(FBlockRows, 0);
        } else if (col.DescriptorType) {
            s.Descriptors.Alloc(api, c.Env(), col.DescriptorType, FBlockRows);
        } else {
            s.Buffer = std::make_unique_for_overwrite<char[]>(col.Width * FBlockRows);
        }
    }
    void* target = pieces ? nullptr : col.DescriptorType ? static_cast<void*>(s.Descriptors.Data()) : s.Buffer.get();
    // After the first define of a column this redefines it, into this slot's buffers.
    c.Check(api.OCIDefineByPos2(FStmt.Get(), &col.Handle, err, static_cast<ub4>(column + 1), target, col.DefineSize,
                                col.DefineType, pieces ? nullptr : s.Indicators.data(),
                                pieces ? nullptr : s.Lengths.data(), pieces ? nullptr : s.Codes.data(),
                                pieces ? OCI_DYNAMIC_FETCH : OCI_DEFAULT),
            FStmtSql, err);
    if (pieces)
        c.Check(api.OCIDefineDynamic(col.Handle, err, &col, &TOciQueryImpl::ReceivePiece), FStmtSql, err);
    if (col.Desc.CharsetForm == SQLCS_NCHAR && (col.DefineType == SQLT_CHR || col.DefineType == SQLT_CLOB)) {
        ub1 form = SQLCS_NCHAR;
        c.Check(api.OCIAttrSet(col.Handle, OCI_HTYPE_DEFINE, &form, 0, OCI_ATTR_CHARSET_FORM, err), FStmtSql, err);
    }
}

std::size_t TOciQueryImpl::BlockRows(int fetchRows, std::size_t rowBytes)
{
    constexpr std::size_t BlockMemory = 4u << 20, BlockMemoryLimit = 16u << 20;
    constexpr std::size_t MinRows = 100, MaxRows = 10000;
    rowBytes = std::max<std::size_t>(1, rowBytes);
    if (fetchRows > 0)
        return std::clamp<std::size_t>(BlockMemoryLimit / rowBytes, 1, static_cast<std::size_t>(fetchRows));
    return std::clamp(BlockMemory / rowBytes, MinRows, MaxRows);
}

sb4 TOciQueryImpl::ReceivePiece(void* context, OCIDefine* /*define*/, ub4 row, void** buffer, ub4** length, ub1* piece,
                                void** indicator, ub2** code)
{
    auto& col = *static_cast<TColumn*>(context);
    TColumnSlot& s = col.Slots[col.FillSlot];
    std::string& value = s.Pieces[row];
    std::size_t& filled = s.Filled[row];
    // The length of the piece before is what OCI wrote back into it.
    filled = *piece == OCI_FIRST_PIECE || *piece == OCI_ONE_PIECE ? 0 : filled + s.Lengths[row];
    value.resize(filled + PieceSize);
    s.Lengths[row] = static_cast<ub4>(PieceSize);
    *buffer = value.data() + filled;
    *length = &s.Lengths[row];
    *indicator = &s.Indicators[row];
    *code = &s.Codes[row];
    return OCI_CONTINUE;
}

TOciQueryImpl::TBlock TOciQueryImpl::FetchBlock(std::size_t slot, OCIError* err)
{
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    if (slot != FDefinedSlot) {
        for (std::size_t i = 0; i < FColumns.size(); ++i)
            DefineSlot(i, slot, err);
        FDefinedSlot = slot;
    }
    // A NULL may come without a call of the piece callback.
    for (auto& col : FColumns)
        if (col->Kind == TKind::Pieces) {
            TColumnSlot& s = col->Slots[slot];
            std::fill(s.Indicators.begin(), s.Indicators.end(), sb2{-1});
            std::fill(s.Lengths.begin(), s.Lengths.end(), ub4{0});
            std::fill(s.Filled.begin(), s.Filled.end(), std::size_t{0});
            col->FillSlot = slot;
        }
    TBlock block;
    block.Slot = slot;
    sword rc = api.OCIStmtFetch2(FStmt.Get(), err, static_cast<ub4>(FBlockRows), OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    if (rc == OCI_NO_DATA)
        block.Last = true;
    else
        c.Check(rc, FStmtSql, err); // with information: a cut value, found per column below
    ub4 fetched = 0;
    c.Check(api.OCIAttrGet(FStmt.Get(), OCI_HTYPE_STMT, &fetched, nullptr, OCI_ATTR_ROWS_FETCHED, err), FStmtSql, err);
    block.Rows = fetched;
    if (fetched < FBlockRows)
        block.Last = true;
    return block;
}

TOciQueryImpl::TBlock TOciQueryImpl::FetchAhead()
{
    const std::size_t slot = FNextSlot;
    FNextSlot = (FNextSlot + 1) % FSlotCount;
    try {
        return FetchBlock(slot, FFetchError.Get());
    } catch (...) {
        // Handed to the caller, who raises it after the rows before it.
        TBlock failed;
        failed.Slot = slot;
        failed.Last = true;
        failed.Error = std::current_exception();
        return failed;
    }
}

bool TOciQueryImpl::NextBlock()
{
    TOciConnectionImpl& c = Connection();
    TBlock block;
    if (FSlotCount == 1) {
        c.UseServiceContext();
        block = FetchBlock(0, c.Error());
    } else {
        if (!FFetcher) {
            FFetchError = TOciErrorHandle::Alloc(c.Api(), c.Env());
            FFetcher = std::make_unique<TBlockFetcher<TBlock>>([this] { return FetchAhead(); });
        }
        c.UseServiceContext(this);
        block = FFetcher->Next();
    }
    FSlot = block.Slot;
    FRowsInBlock = block.Error ? 0 : block.Rows;
    FLastBlock = block.Last;
    if (block.Error)
        std::rethrow_exception(block.Error);
    return block.Rows > 0;
}

void TOciQueryImpl::PauseFetching()
{
    if (FFetcher)
        FFetcher->Pause();
}

bool TOciQueryImpl::Fetch(std::vector<TField>& fields)
{
    if (!FActive)
        return false;
    if (FRow + 1 < FRowsInBlock) {
        ++FRow;
    } else {
        if (FLastBlock || !NextBlock()) {
            FLastBlock = true;
            FRowsInBlock = 0;
            return false;
        }
        FRow = 0;
    }
    SetRow(fields);
    return true;
}

void TOciQueryImpl::SetRow(std::vector<TField>& fields)
{
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    const std::size_t r = FRow;
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        TColumn& col = *FColumns[i];
        const TColumnSlot& s = col.Slots[FSlot];
        TField& f = fields[i];
        if (s.Indicators[r] == -1) {
            f.SetNull();
            continue;
        }
        if (s.Codes[r] == ORA_COLUMN_TRUNCATED)
            throw EDatabaseError("The value of column \"" + col.Desc.Name + "\" is longer than " +
                                     std::to_string(col.DefineSize) + " bytes, the most its type holds",
                                 "", FStmtSql);
        const char* cell = s.Buffer ? s.Buffer.get() + r * col.Width : nullptr;
        switch (col.Kind) {
        case TKind::Text:
        case TKind::Bytes:
            f.SetValue(cell, s.Lengths[r]);
            continue;
        case TKind::Pieces:
            f.SetValue(s.Pieces[r].data(), s.Filled[r] + s.Lengths[r]);
            continue;
        case TKind::Number: {
            auto len = std::min<std::size_t>(static_cast<unsigned char>(cell[0]), 21);
            col.Value = OciNumberToText(reinterpret_cast<const unsigned char*>(cell) + 1, len);
            break;
        }
        case TKind::Double: {
            double d = 0;
            std::memcpy(&d, cell, sizeof d);
            col.Value = OciDoubleToText(d);
            break;
        }
        case TKind::Float: {
            float v = 0;
            std::memcpy(&v, cell, sizeof v);
            col.Value = OciFloatToText(v);
            break;
        }
        case TKind::Date:
            col.Value =
                FormatSQLTimeStamp(OciDateToTimeStamp(reinterpret_cast<const unsigned char*>(cell)), true, true);
            break;
        case TKind::Timestamp:
        case TKind::TimestampTz: {
            auto* dt = static_cast<OCIDateTime*>(s.Descriptors[r]);
            sb2 year = 0;
            ub1 month = 0, day = 0, hour = 0, minute = 0, second = 0;
            ub4 fraction = 0;
            c.Check(api.OCIDateTimeGetDate(c.Session(), c.Error(), dt, &year, &month, &day), FStmtSql);
            c.Check(api.OCIDateTimeGetTime(c.Session(), c.Error(), dt, &hour, &minute, &second, &fraction), FStmtSql);
            TSQLTimeStamp ts;
            ts.Year = OciYearToAstronomical(year);
            ts.Month = month;
            ts.Day = day;
            ts.Hour = hour;
            ts.Minute = minute;
            ts.Second = second;
            ts.Fractions = fraction;
            if (col.Kind == TKind::TimestampTz) {
                sb1 offsetHours = 0, offsetMinutes = 0;
                c.Check(api.OCIDateTimeGetTimeZoneOffset(c.Session(), c.Error(), dt, &offsetHours, &offsetMinutes),
                        FStmtSql);
                ts.HasOffset = true;
                ts.OffsetMinutes = offsetHours * 60 + offsetMinutes; // both carry the sign
            }
            col.Value = FormatSQLTimeStamp(ts, true, true);
            break;
        }
        case TKind::Lob:
            ReadLob(col, r);
            break;
        }
        f.SetValue(col.Value.data(), col.Value.size());
    }
}

void TOciQueryImpl::ReadLob(TColumn& col, std::size_t row)
{
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    // LOB results are fetched on this thread, but another query may be fetching ahead.
    c.UseServiceContext();
    auto* loc = static_cast<OCILobLocator*>(col.Slots[FSlot].Descriptors[row]);
    col.Value.clear();
    const ub1 form = col.Desc.CharsetForm == SQLCS_NCHAR ? SQLCS_NCHAR : SQLCS_IMPLICIT;
    if (FLobChunk.empty())
        FLobChunk.resize(LobChunkSize);
    // Amounts of 0 stream the whole LOB in pieces (polling): characters of a
    // CLOB need no counting, and an empty LOB answers "no data" at once, so
    // its length needs no round trip of its own.
    oraub8 bytes = 0, chars = 0;
    ub1 piece = OCI_FIRST_PIECE;
    for (;;) {
        sword rc = api.OCILobRead2(c.SvcCtx(), c.Error(), loc, &bytes, &chars, 1, FLobChunk.data(), FLobChunk.size(),
                                   piece, nullptr, nullptr, LobCharset(col.DefineType == SQLT_BLOB), form);
        if (rc == OCI_NO_DATA)
            break;
        if (rc != OCI_NEED_DATA)
            c.Check(rc, FStmtSql);
        col.Value.append(FLobChunk.data(), static_cast<std::size_t>(std::min<oraub8>(bytes, FLobChunk.size())));
        if (rc != OCI_NEED_DATA)
            break;
        piece = OCI_NEXT_PIECE;
    }
    FreeIfTemporary(loc);
}

void TOciQueryImpl::FreeIfTemporary(OCILobLocator* loc)
{
    // A LOB computed by the query (TO_CLOB, concatenation, a function) is a
    // temporary LOB of the session: unfreed, a large transfer fills the
    // server's temporary space.
    TOciConnectionImpl& c = Connection();
    const TOciApi& api = c.Api();
    boolean temporary = 0;
    c.Check(api.OCILobIsTemporary(c.Env(), c.Error(), loc, &temporary), FStmtSql);
    if (temporary)
        c.Check(api.OCILobFreeTemporary(c.SvcCtx(), c.Error(), loc), FStmtSql);
}

void TOciQueryImpl::FreeUnreadLobs() noexcept
{
    // The rows of the block after the current one were never read.
    try {
        for (std::size_t r = FRow + 1; r < FRowsInBlock; ++r)
            for (auto& col : FColumns) {
                const TColumnSlot& s = col->Slots[FSlot];
                if (col->Kind == TKind::Lob && s.Indicators[r] != -1)
                    FreeIfTemporary(static_cast<OCILobLocator*>(s.Descriptors[r]));
            }
    } catch (const EDatabaseError&) {
        // The connection is gone, and the server's temporary LOBs with it.
    }
}

void TOciQueryImpl::Close()
{
    // The fetching thread lets go of the statement and the buffers first.
    FFetcher.reset();
    FFetchError.Reset();
    const bool connected = FConnection && FConnection->Connected();
    if (connected)
        FConnection->UseServiceContext();
    if (FActive && connected)
        FreeUnreadLobs();
    if (FActive && FExplicitlyPrepared && FStmt && connected) {
        // Fetching 0 rows cancels the cursor, so the server frees it now.
        FConnection->Api().OCIStmtFetch2(FStmt.Get(), FConnection->Error(), 0, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    }
    FActive = false;
    FLastBlock = false;
    FRowsInBlock = 0;
    FRow = 0;
    FSlot = 0;
    FColumns.clear();
    ReleaseBinds();
    if (!FExplicitlyPrepared)
        ReleaseStatement();
}

void TOciQueryImpl::Prepare(const std::string& sql, TParams&)
{
    if (FExplicitlyPrepared && sql == FStmtSql)
        return;
    Unprepare();
    Connection().RequireConnected(sql);
    Connection().UseServiceContext();
    PrepareStatement(sql);
    FExplicitlyPrepared = true;
}

void TOciQueryImpl::Unprepare()
{
    Close();
    FExplicitlyPrepared = false;
    ReleaseStatement();
}

void TOciQueryImpl::Detach() noexcept
{
    Close();
    FExplicitlyPrepared = false;
    ReleaseStatement();
}
