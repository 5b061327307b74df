/*
 * Maps each output column to an inner column by parsing its index entry again on every call. The
 * call then goes to the inner reader, or is answered as empty and NULL when the entry is -1.
 */
#include "engine/UPartColumnDataReader.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "util/UStringList.h"

#include <limits>

int TPartColumnDataReader::InnerIndex(int index) const
{
    const std::string& entry = FColumnIndexes[index];
    // Parsed as 64 bits and range-checked, so an entry beyond int such as "3000000000" raises
    // instead of wrapping.
    const std::optional<std::int64_t> k = TryStrToInt(entry);
    if (!k || *k < std::numeric_limits<int>::min() || *k > std::numeric_limits<int>::max())
        throw EConvertError("'" + entry + "' is not a valid integer value");
    return static_cast<int>(*k);
}

int TPartColumnDataReader::ColumnCount()
{
    return FColumnIndexes.Count();
}

std::string TPartColumnDataReader::ColumnName(int index)
{
    const int k = InnerIndex(index);
    return k == -1 ? std::string() : Inner().ColumnName(k);
}

std::string TPartColumnDataReader::Value(int index)
{
    const int k = InnerIndex(index);
    return k == -1 ? std::string() : Inner().Value(k);
}

std::string TPartColumnDataReader::FilteredValue(int index)
{
    const int k = InnerIndex(index);
    return k == -1 ? std::string() : Inner().FilteredValue(k);
}

bool TPartColumnDataReader::IsNull(int index)
{
    const int k = InnerIndex(index);
    // -1 short-circuits, so the inner reader is never asked about a column it lacks.
    return k == -1 || Inner().IsNull(k);
}
