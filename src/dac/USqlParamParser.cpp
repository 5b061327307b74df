#include "dac/USqlParamParser.h"

#include "util/UStrUtils.h"

namespace {

// The text inside "...", with doubled quotes made single.
std::string UnquoteName(std::string_view quoted)
{
    std::string r;
    r.reserve(quoted.size());
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        r += quoted[i];
        if (quoted[i] == '"')
            ++i;
    }
    return r;
}

} // namespace

std::vector<TSqlParamRef> FindSqlParams(std::string_view sql, TSqlDialect dialect)
{
    std::vector<TSqlParamRef> result;
    TSqlLexer lexer(sql, dialect);
    TSqlToken token;
    while (lexer.Next(token)) {
        if (token.Kind != TSqlTokenKind::Symbol || sql[token.Pos] != ':')
            continue;
        const std::size_t pos = token.Pos;
        // After a name or a colon the ":" is a slice bound or the second half of "::".
        if (pos > 0 && (TSqlLexer::IsIdentChar(sql[pos - 1]) || sql[pos - 1] == ':'))
            continue;
        // Only a name or a quoted name may follow; this also passes over "::" and ":=".
        if (pos + 1 >= sql.size() || !(TSqlLexer::IsIdentStart(sql[pos + 1]) || sql[pos + 1] == '"'))
            continue;
        // The name is the next token, read here so the loop does not see it again.
        if (!lexer.Next(token))
            break;
        if (token.Kind == TSqlTokenKind::Word) {
            result.push_back({std::string(lexer.TokenText(token)), pos, token.Len + 1});
        } else if (token.Kind == TSqlTokenKind::QuotedName && token.Terminated) {
            result.push_back({UnquoteName(lexer.TokenText(token)), pos, token.Len + 1});
        }
    }
    return result;
}

std::string ToPositionalParams(std::string_view sql, std::vector<std::string>& names)
{
    names.clear();
    const std::vector<TSqlParamRef> params = FindSqlParams(sql, TSqlDialect::PostgreSQL);
    if (params.empty())
        return std::string(sql);

    std::string result;
    result.reserve(sql.size());
    std::size_t copied = 0;
    for (const TSqlParamRef& param : params) {
        result.append(sql, copied, param.Pos - copied);
        // A statement has few names, so a linear search beats hashing.
        std::size_t number = 0;
        while (number < names.size() && !SameText(names[number], param.Name))
            ++number;
        if (number == names.size())
            names.push_back(param.Name);
        result += '$';
        result += std::to_string(number + 1);
        copied = param.Pos + param.Len;
    }
    result.append(sql, copied);
    return result;
}
