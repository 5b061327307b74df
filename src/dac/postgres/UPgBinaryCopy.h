#pragma once

#include "dac/UParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows as tuples of COPY's binary form, for the column types whose text
// this program turns into the server's binary value exactly as the server
// would read the text: integers, numeric, date, timestamp without time zone
// and the character types. The server then parses no text, which is most
// of what it spends on a COPY of numbers and dates. A value is encoded only
// in the plain layout the readers give (digits, "yyyy-mm-dd hh:mi:ss.ffffff"
// with a real calendar date); any other text has no binary form here, so it
// goes as text and the server reads, or refuses, it as it always did.
class TPgBinaryCopy {
public:
    enum class TKind : std::uint8_t { Text, Int2, Int4, Int8, Numeric, Date, Timestamp };

    // What a binary COPY starts and ends with.
    static std::string_view Header();
    static std::string_view Trailer();

    // The kind of a column of the server's type `oid`; none for a type
    // encoded here (domains included, whose checks stay with the text).
    static std::optional<TKind> KindOf(unsigned oid);

    // Appends the tuple of the row (column k is row[columnParams[k]], of
    // kind kinds[k]) to `out`; false, with `out` as it was, when a value
    // has no binary form here.
    static bool AppendRow(const TParams& row, const std::vector<int>& columnParams, const std::vector<TKind>& kinds,
                          std::string& out);
    // The values of a tuple made by AppendRow back into `row` as text the
    // server reads as the same values; column k of type columnTypes[k].
    static void ReadRow(std::string_view tuple, const std::vector<int>& columnParams, const std::vector<TKind>& kinds,
                        const std::vector<TFieldType>& columnTypes, TParams& row);
};
