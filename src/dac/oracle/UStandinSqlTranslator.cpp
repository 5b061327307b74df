#include "dac/oracle/UStandinSqlTranslator.h"

#include "dac/USqlLexer.h"
#include "util/UStrUtils.h"

#include <vector>

namespace {

bool IsCode(const TSqlToken& t)
{
    return t.Kind == TSqlTokenKind::Word || t.Kind == TSqlTokenKind::Symbol;
}

bool IsDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The row limit of a trailing "[WHERE|AND] ROWNUM <= n": the position where the
// condition starts, and the limit. The condition must end the statement.
bool FindTrailingRowLimit(std::string_view sql, const std::vector<TSqlToken>& code, std::size_t& cut,
                          long long& limit)
{
    // code: the Word/Symbol tokens in order. Expect ... KW ROWNUM < [=] N [;]
    std::size_t n = code.size();
    if (n && sql.substr(code[n - 1].Pos, code[n - 1].Len) == ";") --n;
    if (n < 4) return false;
    auto text = [&](std::size_t i) { return sql.substr(code[i].Pos, code[i].Len); };
    if (!IsDigits(text(n - 1))) return false;
    std::size_t i = n - 2;
    bool orEqual = false;
    if (text(i) == "=") {
        orEqual = true;
        if (i == 0) return false;
        --i;
        // "<" and "=" must touch to form "<=".
        if (code[i].Pos + 1 != code[i + 1].Pos) return false;
    }
    if (text(i) != "<" || i < 2) return false;
    if (!SameText(text(i - 1), "rownum")) return false;
    std::string_view keyword = text(i - 2);
    if (!SameText(keyword, "where") && !SameText(keyword, "and")) return false;
    limit = std::stoll(std::string(text(n - 1))) - (orEqual ? 0 : 1);
    if (limit < 0) limit = 0;
    cut = code[i - 2].Pos;
    return true;
}

} // namespace

std::string TranslateOracleSqlForStandin(std::string_view sql)
{
    std::vector<TSqlToken> tokens, code;
    TSqlLexer lexer(sql, TSqlDialect::Oracle);
    TSqlToken t;
    while (lexer.Next(t)) {
        tokens.push_back(t);
        if (IsCode(t)) code.push_back(t);
    }

    std::size_t cut = sql.size();
    long long limit = -1;
    FindTrailingRowLimit(sql, code, cut, limit);

    std::string out;
    out.reserve(sql.size() + 32);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const TSqlToken& tok = tokens[k];
        if (tok.Pos >= cut) break;
        std::string_view text = sql.substr(tok.Pos, tok.Len);
        if (tok.Kind == TSqlTokenKind::Word && SameText(text, "sysdate")) {
            bool qualified = tok.Pos > 0 && sql[tok.Pos - 1] == '.';
            std::size_t j = k + 1;
            while (j < tokens.size() && tokens[j].Kind == TSqlTokenKind::Blank) ++j;
            bool called = j < tokens.size() && sql.substr(tokens[j].Pos, 1) == "(";
            if (!qualified && !called) {
                out += "oracle.sysdate()";
                continue;
            }
        }
        out += text;
    }
    if (limit >= 0) {
        out = TrimRight(out);
        out += " LIMIT " + std::to_string(limit);
    }
    return out;
}
