/*
 * Encodes rows of parameters into PostgreSQL's binary COPY tuples and decodes such tuples back.
 * AppendRow writes a 16-bit column count, then for each column a 32-bit length (-1 for null)
 * followed by the big-endian value, gathered by TTupleWriter. If any value cannot be written so
 * that the server reads exactly it, the row is removed from the output again and false is
 * returned. ReadRow reverses this and sets each parameter to text in the layout its type would
 * have as text. Header and Trailer frame the stream, and KindOf maps a column type oid to the kind
 * the other methods use.
 */
#include "dac/postgres/UPgBinaryCopy.h"

#include "dac/USQLTimeStamp.h"
#include "dac/postgres/UPgTypes.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <charconv>
#include <chrono>
#include <cstring>

namespace {

using TKind = TPgBinaryCopy::TKind;

// The server counts days and microseconds from 2000-01-01.
using TMicros = std::chrono::sys_time<std::chrono::microseconds>;
// Dates are sent as whole days from this day and timestamps as microseconds from it.
constexpr std::chrono::sys_days PgEpoch{std::chrono::year{2000} / 1 / 1};
// The most digits a side of a numeric's point may have here.
constexpr std::size_t MaxNumericDigits = 1000;
// NumericText prints "-" only for NumericNegative. Any other sign word reads as positive.
constexpr std::uint16_t NumericPositive = 0x0000, NumericNegative = 0x4000;

// "yyyy-mm-dd", maybe followed by " hh:mi:ss" and up to six fraction
// digits, of a real date of years 1 to 9999 and a time before 24:00:00:
// what the server reads as exactly that time. Other layouts the server
// reads in ways of its own (two-digit years, offsets, "T", rounding).
std::optional<TMicros> PlainDateTime(std::string_view s)
{
    // A cheap layout check comes before parsing. Index 4 must hold '-' (a four-digit year), and
    // index 10 must be a blank if the text goes on. Example: "2024-05-01T10:00" is refused.
    if (s.size() < 10 || s[4] != '-' || (s.size() > 10 && s[10] != ' '))
        return std::nullopt;
    const std::optional<TSQLTimeStamp> ts = ParseSQLTimeStamp(s);
    // Fractions must be a multiple of 1000, that is, whole microseconds, because the binary
    // timestamp holds nothing finer.
    if (!ts || ts->HasOffset || ts->Year < 1 || ts->Year > 9999 || ts->Hour > 23 || ts->Second > 59 ||
        ts->Fractions % 1000 != 0)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{ts->Year}, month{static_cast<unsigned>(ts->Month)},
                              day{static_cast<unsigned>(ts->Day)}};
    // ok() refuses days that do not exist, such as 2023-02-30, which the parser's field ranges can
    // let through.
    if (!date.ok())
        return std::nullopt;
    return sys_days{date} + hours{ts->Hour} + minutes{ts->Minute} + seconds{ts->Second} +
           microseconds{ts->Fractions / 1000};
}

// The time `sinceEpoch` after 2000-01-01 as text the server reads back
// as it: the date alone, or the date and the time.
std::string DateTimeText(std::chrono::microseconds sinceEpoch, bool withTime)
{
    using namespace std::chrono;
    const TMicros t = PgEpoch + sinceEpoch;
    // floor, rather than a plain cast, keeps times before 2000 on the right day. Example: -1
    // microsecond gives 1999-12-31 with the time 23:59:59.999999.
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss time{t - day};
    TSQLTimeStamp ts;
    ts.Year = static_cast<int>(date.year());
    ts.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    ts.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    ts.Hour = static_cast<int>(time.hours().count());
    ts.Minute = static_cast<int>(time.minutes().count());
    ts.Second = static_cast<int>(time.seconds().count());
    // Microseconds are scaled by 1000 into Fractions' units, the reverse of the division in
    // PlainDateTime.
    ts.Fractions = static_cast<std::uint32_t>(time.subseconds().count() * 1000);
    return FormatSQLTimeStamp(ts, true, withTime);
}

// A tuple is made of many values of a few bytes: they gather here and go
// into the output in a few appends.
class TTupleWriter {
public:
    explicit TTupleWriter(std::string& out) : FOut(out) {}
    // The destructor flushes, which is how a successful AppendRow's last bytes reach the output.
    ~TTupleWriter() { Flush(); }
    TTupleWriter(const TTupleWriter&) = delete;
    TTupleWriter& operator=(const TTupleWriter&) = delete;

    template <typename T> void Put(T v)
    {
        // T is at most 8 bytes and the buffer holds 512, so after a flush the value always fits.
        if (FUsed + sizeof(T) > sizeof FBuffer)
            Flush();
        // The most significant byte is written first. Example: Put<int32_t>(4) writes 00 00 00 04.
        // A negative value sign-extends through the 64-bit cast, so -1 gives FF FF FF FF.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            FBuffer[FUsed + i] = static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * (sizeof(T) - 1 - i)));
        FUsed += sizeof(T);
    }
    void PutBytes(std::string_view v)
    {
        // Bytes that do not fit in the space left are flushed first and then appended straight to
        // the output, so the order is kept.
        if (v.size() > sizeof FBuffer - FUsed) {
            Flush();
            FOut.append(v);
            return;
        }
        std::memcpy(FBuffer + FUsed, v.data(), v.size());
        FUsed += v.size();
    }
    void Flush()
    {
        FOut.append(FBuffer, FUsed);
        FUsed = 0;
    }
    // Drops what was put since the output had `size` bytes.
    void Undo(std::size_t size)
    {
        // Bytes that were already flushed to the output are cut off too, not only the buffer.
        FUsed = 0;
        FOut.resize(size);
    }

private:
    std::string& FOut;
    char FBuffer[512];
    std::size_t FUsed = 0;
};

template <typename T> T GetBig(std::string_view& in)
{
    // This is used both on a whole tuple and on one value's bytes. Either one being short raises
    // the error.
    if (in.size() < sizeof(T))
        throw ETabrelayError("TPgBinaryCopy.ReadRow: a kept row ends in the middle of a value");
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    in.remove_prefix(sizeof(T));
    // The bytes are built up unsigned and then cast, so the int16 bytes FF FF read back as -1.
    return static_cast<T>(v);
}

bool AppendInteger(TTupleWriter& out, std::string_view s, TKind kind)
{
    std::int64_t v = 0;
    // The text must be an optional '-' followed by digits, parsed all the way to its end. A value
    // outside int64 makes from_chars report an error, and the function returns false.
    if (!IsDigits(s.starts_with('-') ? s.substr(1) : s))
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size())
        return false;
    switch (kind) {
    case TKind::Int2:
        // Each kind is checked against its own width. Example: "40000" fits Int4 but is refused
        // for Int2.
        if (v < INT16_MIN || v > INT16_MAX)
            return false;
        out.Put<std::int32_t>(2);
        out.Put(static_cast<std::int16_t>(v));
        return true;
    case TKind::Int4:
        if (v < INT32_MIN || v > INT32_MAX)
            return false;
        out.Put<std::int32_t>(4);
        out.Put(static_cast<std::int32_t>(v));
        return true;
    default:
        out.Put<std::int32_t>(8);
        out.Put(v);
        return true;
    }
}

// "-12.50", "7", ".5" or "5.": numeric's groups of four digits, the
// weight of the first, the sign and the digits after the point.
bool AppendNumeric(TTupleWriter& out, std::string_view s)
{
    const bool negative = s.starts_with('-');
    if (negative)
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // Text with no digits at all ("", "-", ".") is refused. So is a side longer than
    // MaxNumericDigits, which keeps the group count within the digits array.
    if (whole.size() + fraction.size() == 0 || whole.size() > MaxNumericDigits || fraction.size() > MaxNumericDigits)
        return false;
    for (std::string_view part : {whole, fraction})
        if (!part.empty() && !IsDigits(part))
            return false;
    // Leading zeros are removed so they add no empty groups. "0" and "0.0" then have an empty
    // whole part.
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    // Groups counted from the point: the whole part padded on the left,
    // the fraction on the right.
    const std::size_t wholeGroups = (whole.size() + 3) / 4;
    const std::size_t groups = wholeGroups + (fraction.size() + 3) / 4;
    std::int16_t digits[2 * (MaxNumericDigits / 4 + 1)];
    // Example "-12.50": whole "12" and fraction "50" give wholeGroups 1, groups 2 and lead 2. The
    // groups are 0012 and 5000, that is {12, 5000}, with weight 0 and sign negative.
    const std::size_t lead = wholeGroups * 4 - whole.size();
    for (std::size_t g = 0; g < groups; ++g) {
        int v = 0;
        for (std::size_t i = g * 4; i < g * 4 + 4; ++i) {
            char c = '0';
            if (i >= lead && i - lead < whole.size())
                c = whole[i - lead];
            else if (i >= wholeGroups * 4 && i - wholeGroups * 4 < fraction.size())
                c = fraction[i - wholeGroups * 4];
            v = v * 10 + (c - '0');
        }
        digits[g] = static_cast<std::int16_t>(v);
    }
    std::size_t first = 0, last = groups;
    // Zero groups at either end are not stored. Zero itself gives n = 0 with weight 0, and the
    // positive sign even for "-0".
    while (first < last && digits[first] == 0)
        ++first;
    while (last > first && digits[last - 1] == 0)
        --last;
    const std::size_t n = last - first;
    // The weight is the power of 10000 of the first stored group. Example: "0.0001" gives
    // wholeGroups 0, first 0 and weight -1.
    const auto weight = static_cast<std::int16_t>(n ? static_cast<int>(wholeGroups) - 1 - static_cast<int>(first) : 0);
    out.Put<std::int32_t>(static_cast<std::int32_t>(8 + 2 * n));
    out.Put(static_cast<std::int16_t>(n));
    out.Put(weight);
    out.Put(n && negative ? NumericNegative : NumericPositive);
    // The display scale is the number of fraction digits as written, so "1.50" reads back with its
    // trailing zero.
    out.Put(static_cast<std::uint16_t>(fraction.size()));
    for (std::size_t g = first; g < last; ++g)
        out.Put(digits[g]);
    return true;
}

bool AppendValue(TTupleWriter& out, const TParam& p, TKind kind)
{
    if (p.IsNull()) {
        // A length of -1 with no value bytes is a null.
        out.Put<std::int32_t>(-1);
        return true;
    }
    // Bytes go as the hexadecimal text the text form gives them.
    if (IsBytesType(p.DataType()))
        return false;
    const std::string_view v = p.Value();
    std::optional<TMicros> time;
    switch (kind) {
    case TKind::Text:
        // A zero byte is refused by either form; the text form tells it.
        if (std::memchr(v.data(), 0, v.size()) || v.size() > INT32_MAX)
            return false;
        out.Put(static_cast<std::int32_t>(v.size()));
        out.PutBytes(v);
        return true;
    case TKind::Int2:
    case TKind::Int4:
    case TKind::Int8:
        return AppendInteger(out, v, kind);
    case TKind::Numeric:
        return AppendNumeric(out, v);
    case TKind::Date:
        // The server's date takes the day of a date and time.
        if (!(time = PlainDateTime(v)))
            return false;
        out.Put<std::int32_t>(4);
        // Any time of day is dropped. Example: "2000-01-02 13:00:00" becomes day 1.
        out.Put(static_cast<std::int32_t>((std::chrono::floor<std::chrono::days>(*time) - PgEpoch).count()));
        return true;
    case TKind::Timestamp:
        if (!(time = PlainDateTime(v)))
            return false;
        out.Put<std::int32_t>(8);
        out.Put(static_cast<std::int64_t>((*time - PgEpoch).count()));
        return true;
    }
    // Any kind that no case handles is refused.
    return false;
}

std::string NumericText(std::string_view& in)
{
    const auto n = GetBig<std::int16_t>(in);
    const auto weight = GetBig<std::int16_t>(in);
    const auto sign = GetBig<std::uint16_t>(in);
    const auto scale = GetBig<std::uint16_t>(in);
    // A negative group count is read as no groups.
    std::vector<int> groups(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    for (int& g : groups)
        g = GetBig<std::int16_t>(in);
    // The group of 10000^e.
    auto group = [&](int e) {
        const int at = weight - e;
        // Stored group 0 has power weight. A power outside the stored groups reads as 0, which
        // supplies the zeros that trailing-zero trimming removed.
        return at >= 0 && at < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(at)] : 0;
    };
    std::string text = sign == NumericNegative ? "-" : "";
    // A weight below 0 means there is no whole group, so the whole part is "0".
    if (weight < 0)
        text += '0';
    for (int e = weight; e >= 0; --e)
        AppendPadded(text, group(e), e == weight ? 1 : 4);
    if (scale > 0)
        text += '.';
    for (int p = 0; p < scale; ++p) {
        int g = group(-(p / 4 + 1));
        // Fraction digit p sits in group -(p/4 + 1). Dividing by 10 (3 - p % 4) times leaves it as
        // the last digit. Example: reading {12, 5000} with weight 0 and scale 2 gives "12", then
        // 5000 gives '5', then 500 gives '0', so "-12.50".
        for (int i = p % 4; i < 3; ++i)
            g /= 10;
        text += static_cast<char>('0' + g % 10);
    }
    return text;
}

} // namespace

std::string_view TPgBinaryCopy::Header()
{
    // The signature, no flags, no header extension.
    static constexpr char header[] = "PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0";
    // Subtracting 1 from sizeof drops only the literal's terminating zero. The zero bytes inside
    // the header are kept, which a view built from a char pointer would cut at the first zero.
    return {header, sizeof header - 1};
}

std::string_view TPgBinaryCopy::Trailer()
{
    // These two bytes stand where a tuple's 16-bit column count would be and mark the end of the
    // data.
    return "\377\377";
}

std::optional<TKind> TPgBinaryCopy::KindOf(unsigned oid)
{
    // All three character types share one kind. Any other oid gives no kind.
    switch (oid) {
    case PgOid::Text:
    case PgOid::Varchar:
    case PgOid::Bpchar:
        return TKind::Text;
    case PgOid::Int2:
        return TKind::Int2;
    case PgOid::Int4:
        return TKind::Int4;
    case PgOid::Int8:
        return TKind::Int8;
    case PgOid::Numeric:
        return TKind::Numeric;
    case PgOid::Date:
        return TKind::Date;
    case PgOid::Timestamp:
        return TKind::Timestamp;
    default:
        return std::nullopt;
    }
}

// columnParams[k] is the parameter index for column k, and kinds[k] is that column's kind, so the
// two vectors must line up. start records the output size so that a failed value can undo the
// whole row.
bool TPgBinaryCopy::AppendRow(const TParams& row, const std::vector<int>& columnParams, const std::vector<TKind>& kinds,
                              std::string& out)
{
    const std::size_t start = out.size();
    TTupleWriter tuple(out);
    tuple.Put(static_cast<std::int16_t>(columnParams.size()));
    for (std::size_t k = 0; k < columnParams.size(); ++k) {
        if (!AppendValue(tuple, row[columnParams[k]], kinds[k])) {
            tuple.Undo(start);
            return false;
        }
    }
    return true;
}

void TPgBinaryCopy::ReadRow(std::string_view tuple, const std::vector<int>& columnParams,
                            const std::vector<TKind>& kinds, const std::vector<TFieldType>& columnTypes, TParams& row)
{
    // The stored count must equal the number of columns, or the row is refused.
    if (GetBig<std::int16_t>(tuple) != static_cast<std::int16_t>(columnParams.size()))
        throw ETabrelayError("TPgBinaryCopy.ReadRow: a kept row does not have a value for each column");
    for (std::size_t k = 0; k < columnParams.size(); ++k) {
        TParam& p = row[columnParams[k]];
        const TFieldType type = columnTypes[k];
        const auto length = GetBig<std::int32_t>(tuple);
        // A negative length is a null and has no value bytes after it.
        if (length < 0) {
            p.SetNull(type);
            continue;
        }
        // The stated length is checked against what is left before the value is cut out, so a
        // damaged length raises an error and does not read past the tuple.
        if (tuple.size() < static_cast<std::size_t>(length))
            throw ETabrelayError("TPgBinaryCopy.ReadRow: column " + std::to_string(k + 1) +
                                 " of a kept row is cut short");
        std::string_view value = tuple.substr(0, static_cast<std::size_t>(length));
        tuple.remove_prefix(static_cast<std::size_t>(length));
        switch (kinds[k]) {
        case TKind::Text:
            p.SetString(value, type);
            break;
        case TKind::Int2:
            p.SetString(std::to_string(GetBig<std::int16_t>(value)), type);
            break;
        case TKind::Int4:
            p.SetString(std::to_string(GetBig<std::int32_t>(value)), type);
            break;
        case TKind::Int8:
            p.SetString(std::to_string(GetBig<std::int64_t>(value)), type);
            break;
        case TKind::Numeric:
            p.SetString(NumericText(value), type);
            break;
        case TKind::Date:
            // The day count converts to microseconds since 2000-01-01. Example: 1 gives
            // "2000-01-02", with no time part.
            p.SetString(DateTimeText(std::chrono::days{GetBig<std::int32_t>(value)}, false), type);
            break;
        case TKind::Timestamp:
            p.SetString(DateTimeText(std::chrono::microseconds{GetBig<std::int64_t>(value)}, true), type);
            break;
        }
    }
}
