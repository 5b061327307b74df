#pragma once

#include "dac/USqlLexer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TSqlParamRef {
    std::string Name; // without the colon; a quoted name without its quotes
    std::size_t Pos;  // byte range of ":name" in the text
    std::size_t Len;

    bool operator==(const TSqlParamRef&) const = default;
};

// Named parameters ":name" and ':"quoted name"' in code, in order of
// appearance. Not parameters: "::" casts, ":=", and a ":" right after a name
// character or another ":" (array slices such as arr[lo:hi]).
std::vector<TSqlParamRef> FindSqlParams(std::string_view sql, TSqlDialect dialect);

// For PostgreSQL: replaces each distinct name (ASCII case ignored) by "$n" in
// order of first appearance. names is cleared and receives the distinct names
// as first written, so names[n - 1] belongs to "$n".
std::string ToPositionalParams(std::string_view sql, std::vector<std::string>& names);
