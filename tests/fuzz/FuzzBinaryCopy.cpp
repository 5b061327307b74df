// The binary COPY encoder over any texts and column kinds: a row it takes,
// read back as text, encodes to the same bytes again.
#include "dac/UFieldType.h"
#include "dac/UParams.h"
#include "dac/postgres/UPgBinaryCopy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using TKind = TPgBinaryCopy::TKind;
    static const TKind Kinds[] = {TKind::Text,    TKind::Int2, TKind::Int4,     TKind::Int8,
                                  TKind::Numeric, TKind::Date, TKind::Timestamp};
    static const TFieldType Types[] = {TFieldType::ftString,   TFieldType::ftSmallint, TFieldType::ftInteger,
                                       TFieldType::ftLargeint, TFieldType::ftFMTBcd,   TFieldType::ftDate,
                                       TFieldType::ftTimeStamp};
    // Each column: a byte choosing its kind (a NULL when odd beyond the
    // kinds), then its text up to a tab.
    std::vector<TKind> kinds;
    std::vector<TFieldType> types;
    std::vector<std::string> values;
    std::vector<bool> nulls;
    std::size_t i = 0;
    while (i < size && kinds.size() < 16) {
        const std::uint8_t choice = data[i++];
        const std::size_t k = choice % 7;
        kinds.push_back(Kinds[k]);
        types.push_back(Types[k]);
        nulls.push_back((choice / 7) % 5 == 4);
        std::string value;
        while (i < size && data[i] != '\t')
            value += static_cast<char>(data[i++]);
        ++i;
        values.push_back(value);
    }
    std::vector<std::string> names;
    std::vector<int> columns;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        names.push_back("p" + std::to_string(c));
        columns.push_back(static_cast<int>(c));
    }
    TParams row;
    row.Assign(names);
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        if (nulls[c])
            row[static_cast<int>(c)].SetNull(types[c]);
        else
            row[static_cast<int>(c)].SetString(values[c], types[c]);
    }
    std::string tuple;
    if (!TPgBinaryCopy::AppendRow(row, columns, kinds, tuple))
        return 0;
    TParams back;
    back.Assign(names);
    TPgBinaryCopy::ReadRow(tuple, columns, kinds, types, back);
    std::string again;
    if (!TPgBinaryCopy::AppendRow(back, columns, kinds, again) || again != tuple)
        std::abort();
    return 0;
}
