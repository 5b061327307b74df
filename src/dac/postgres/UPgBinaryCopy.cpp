#include "dac/postgres/UPgBinaryCopy.h"

#include "dac/postgres/UPgTypes.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <charconv>
#include <cstring>

namespace {

using TKind = TPgBinaryCopy::TKind;

// The server counts dates from 2000-01-01, 10957 days after 1970-01-01.
constexpr std::int64_t PgEpochDays = 10957;
constexpr std::int64_t MicrosPerDay = 86'400'000'000;
// numeric's base and the most digits a side of the point may have here.
constexpr int NumericBase = 10000;
constexpr std::size_t MaxNumericDigits = 1000;
constexpr std::uint16_t NumericPositive = 0x0000, NumericNegative = 0x4000;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct TCivil {
    std::int64_t Year;
    unsigned Month, Day;
};

TCivil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// The number of `n` digits at `at`, or -1.
int Digits(std::string_view s, std::size_t at, std::size_t n)
{
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// "yyyy-mm-dd", then for a date and time " hh:mi:ss" and up to six digits
// of a fraction, as days since 2000-01-01 and microseconds into the day:
// a real date of years 1 to 9999 and a time before 24:00:00.
bool ParsePlainDateTime(std::string_view s, std::int64_t& days, std::int64_t& micros)
{
    if (s.size() < 10 || s[4] != '-' || s[7] != '-')
        return false;
    const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - PgEpochDays;
    micros = 0;
    if (s.size() == 10)
        return true;
    if (s.size() < 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    const int hh = Digits(s, 11, 2), mi = Digits(s, 14, 2), ss = Digits(s, 17, 2);
    if (hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59)
        return false;
    micros = ((hh * 60 + mi) * 60 + ss) * std::int64_t{1'000'000};
    if (s.size() == 19)
        return true;
    const std::size_t fraction = s.size() - 20;
    if (s[19] != '.' || fraction < 1 || fraction > 6)
        return false;
    int f = Digits(s, 20, fraction);
    if (f < 0)
        return false;
    for (std::size_t i = fraction; i < 6; ++i)
        f *= 10;
    micros += f;
    return true;
}

// A tuple is made of many values of a few bytes: they gather here and go
// into the output in a few appends.
class TTupleWriter {
public:
    explicit TTupleWriter(std::string& out) : FOut(out) {}
    ~TTupleWriter() { Flush(); }
    TTupleWriter(const TTupleWriter&) = delete;
    TTupleWriter& operator=(const TTupleWriter&) = delete;

    template <typename T> void Put(T v)
    {
        if (FUsed + sizeof(T) > sizeof FBuffer)
            Flush();
        for (std::size_t i = 0; i < sizeof(T); ++i)
            FBuffer[FUsed + i] = static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * (sizeof(T) - 1 - i)));
        FUsed += sizeof(T);
    }
    void PutBytes(std::string_view v)
    {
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
    if (in.size() < sizeof(T))
        throw ETabrelayError("TPgBinaryCopy.ReadRow: a kept row ends in the middle of a value");
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    in.remove_prefix(sizeof(T));
    return static_cast<T>(v);
}

bool AppendInteger(TTupleWriter& out, std::string_view s, TKind kind)
{
    std::int64_t v = 0;
    const std::size_t sign = s.starts_with('-') ? 1 : 0;
    if (s.size() == sign)
        return false;
    for (std::size_t i = sign; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size())
        return false;
    switch (kind) {
    case TKind::Int2:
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
    if (whole.size() + fraction.size() == 0 || whole.size() > MaxNumericDigits || fraction.size() > MaxNumericDigits)
        return false;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (c < '0' || c > '9')
                return false;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    // Groups counted from the point: the whole part padded on the left,
    // the fraction on the right.
    const std::size_t wholeGroups = (whole.size() + 3) / 4;
    const std::size_t groups = wholeGroups + (fraction.size() + 3) / 4;
    std::int16_t digits[2 * (MaxNumericDigits / 4 + 1)];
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
    while (first < last && digits[first] == 0)
        ++first;
    while (last > first && digits[last - 1] == 0)
        --last;
    const std::size_t n = last - first;
    const auto weight = static_cast<std::int16_t>(n ? static_cast<int>(wholeGroups) - 1 - static_cast<int>(first) : 0);
    out.Put<std::int32_t>(static_cast<std::int32_t>(8 + 2 * n));
    out.Put(static_cast<std::int16_t>(n));
    out.Put(weight);
    out.Put(n && negative ? NumericNegative : NumericPositive);
    out.Put(static_cast<std::uint16_t>(fraction.size()));
    for (std::size_t g = first; g < last; ++g)
        out.Put(digits[g]);
    return true;
}

bool AppendValue(TTupleWriter& out, const TParam& p, TKind kind)
{
    if (p.IsNull()) {
        out.Put<std::int32_t>(-1);
        return true;
    }
    // Bytes go as the hexadecimal text the text form gives them.
    if (IsBytesType(p.DataType()))
        return false;
    const std::string_view v = p.Value();
    std::int64_t days = 0, micros = 0;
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
        if (!ParsePlainDateTime(v, days, micros))
            return false;
        out.Put<std::int32_t>(4);
        out.Put(static_cast<std::int32_t>(days));
        return true;
    case TKind::Timestamp:
        if (!ParsePlainDateTime(v, days, micros))
            return false;
        out.Put<std::int32_t>(8);
        out.Put(days * MicrosPerDay + micros);
        return true;
    }
    return false;
}

std::string NumericText(std::string_view& in)
{
    const auto n = GetBig<std::int16_t>(in);
    const auto weight = GetBig<std::int16_t>(in);
    const auto sign = GetBig<std::uint16_t>(in);
    const auto scale = GetBig<std::uint16_t>(in);
    std::vector<int> groups(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    for (int& g : groups)
        g = GetBig<std::int16_t>(in);
    // The group of 10000^e.
    auto group = [&](int e) {
        const int at = weight - e;
        return at >= 0 && at < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(at)] : 0;
    };
    std::string text = sign == NumericNegative ? "-" : "";
    if (weight < 0)
        text += '0';
    for (int e = weight; e >= 0; --e)
        AppendPadded(text, group(e), e == weight ? 1 : 4);
    if (scale > 0)
        text += '.';
    for (int p = 0; p < scale; ++p) {
        int g = group(-(p / 4 + 1));
        for (int i = p % 4; i < 3; ++i)
            g /= 10;
        text += static_cast<char>('0' + g % 10);
    }
    return text;
}

std::string DateText(std::int64_t days)
{
    const TCivil c = CivilFromDays(days + PgEpochDays);
    std::string text;
    AppendPadded(text, c.Year, 4);
    text += '-';
    AppendPadded(text, c.Month, 2);
    text += '-';
    AppendPadded(text, c.Day, 2);
    return text;
}

std::string TimestampText(std::int64_t micros)
{
    std::int64_t days = micros / MicrosPerDay, rest = micros % MicrosPerDay;
    if (rest < 0) {
        --days;
        rest += MicrosPerDay;
    }
    std::string text = DateText(days) + ' ';
    const std::int64_t seconds = rest / 1'000'000;
    AppendPadded(text, seconds / 3600, 2);
    text += ':';
    AppendPadded(text, seconds / 60 % 60, 2);
    text += ':';
    AppendPadded(text, seconds % 60, 2);
    if (const std::int64_t fraction = rest % 1'000'000) {
        text += '.';
        AppendPadded(text, fraction, 6);
    }
    return text;
}

} // namespace

std::string_view TPgBinaryCopy::Header()
{
    // The signature, no flags, no header extension.
    static constexpr char header[] = "PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0";
    return {header, sizeof header - 1};
}

std::string_view TPgBinaryCopy::Trailer()
{
    return "\377\377";
}

std::optional<TKind> TPgBinaryCopy::KindOf(unsigned oid)
{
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
    if (GetBig<std::int16_t>(tuple) != static_cast<std::int16_t>(columnParams.size()))
        throw ETabrelayError("TPgBinaryCopy.ReadRow: a kept row does not have a value for each column");
    for (std::size_t k = 0; k < columnParams.size(); ++k) {
        TParam& p = row[columnParams[k]];
        const TFieldType type = columnTypes[k];
        const auto length = GetBig<std::int32_t>(tuple);
        if (length < 0) {
            p.SetNull(type);
            continue;
        }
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
            p.SetString(DateText(GetBig<std::int32_t>(value)), type);
            break;
        case TKind::Timestamp:
            p.SetString(TimestampText(GetBig<std::int64_t>(value)), type);
            break;
        }
    }
}
