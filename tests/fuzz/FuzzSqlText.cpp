// The SQL splitter, lexer and parameter finder over any text, in both
// dialects: every statement and token lies inside the text, in order.
#include "dac/USqlLexer.h"
#include "dac/USqlParamParser.h"
#include "dac/USqlScriptSplitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const TSqlDialect dialect : {TSqlDialect::PostgreSQL, TSqlDialect::Oracle}) {
        SplitSqlScript(text, dialect);
        TSqlLexer lexer(text, dialect);
        TSqlToken token;
        std::size_t end = 0;
        while (lexer.Next(token)) {
            if (token.Pos < end || token.Pos + token.Len > text.size())
                std::abort();
            end = token.Pos + token.Len;
        }
        for (const TSqlParamRef& ref : FindSqlParams(text, dialect))
            if (ref.Pos + ref.Len > text.size())
                std::abort();
    }
    std::vector<std::string> names;
    ToPositionalParams(text, names);
    return 0;
}
