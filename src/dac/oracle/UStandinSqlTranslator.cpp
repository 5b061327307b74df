#include "dac/oracle/UStandinSqlTranslator.h"

#include "dac/USqlLexer.h"
#include "util/UStrUtils.h"

#include <vector>

namespace {

// A row limit "[WHERE|AND] ROWNUM <[=] n" that closes its (sub)statement,
// to be replaced by "LIMIT n".
struct TRowLimit {
    std::size_t Begin = 0; // where the keyword starts
    std::size_t End = 0;   // after the number
    long long Limit = 0;
};

// Finds the limits among the code tokens (words and symbols, in order).
std::vector<TRowLimit> FindRowLimits(std::string_view sql, const std::vector<TSqlToken>& code)
{
    auto text = [&](std::size_t i) { return sql.substr(code[i].Pos, code[i].Len); };
    std::vector<TRowLimit> limits;
    // The loop starts at 1 so a keyword can come before ROWNUM. Each ROWNUM found must still have
    // at least "<" and a number after it.
    for (std::size_t i = 1; i + 2 < code.size(); ++i) {
        if (!SameText(text(i), "rownum"))
            continue;
        std::string_view keyword = text(i - 1);
        if (!SameText(keyword, "where") && !SameText(keyword, "and"))
            continue;
        std::size_t k = i + 1;
        if (text(k) != "<")
            continue;
        bool orEqual = false;
        // "<" and "=" must touch to form "<=".
        if (k + 1 < code.size() && text(k + 1) == "=" && code[k + 1].Pos == code[k].Pos + 1) {
            orEqual = true;
            ++k;
        }
        if (k + 1 >= code.size() || !IsDigits(text(k + 1)))
            continue;
        ++k;
        // Only a condition that ends its statement or subquery can become LIMIT.
        if (k + 1 < code.size() && text(k + 1) != ";" && text(k + 1) != ")")
            continue;
        // "<" excludes n itself and "<=" includes it. Example: "rownum < 10" gives LIMIT 9, and
        // "rownum < 0" is raised from -1 to 0.
        long long limit = std::stoll(std::string(text(k))) - (orEqual ? 0 : 1);
        // Begin is the position of WHERE or AND, so the whole condition goes. Example: "where a =
        // 1 and rownum <= 5" becomes "where a = 1 LIMIT 5".
        limits.push_back({code[i - 1].Pos, code[k].Pos + code[k].Len, limit < 0 ? 0 : limit});
    }
    return limits;
}

} // namespace

std::string TranslateOracleSqlForStandin(std::string_view sql)
{
    std::vector<TSqlToken> tokens, code;
    TSqlLexer lexer(sql, TSqlDialect::Oracle);
    TSqlToken t;
    while (lexer.Next(t)) {
        tokens.push_back(t);
        if (t.Kind == TSqlTokenKind::Word || t.Kind == TSqlTokenKind::Symbol)
            code.push_back(t);
    }
    // The limits come out in text order, and the copy loop below relies on that order.
    const std::vector<TRowLimit> limits = FindRowLimits(sql, code);

    std::string out;
    out.reserve(sql.size() + 32);
    std::size_t next = 0; // the next limit to replace
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const TSqlToken& tok = tokens[k];
        // A token that lies inside the current limit is skipped. The first token after the limit,
        // such as ")" or ";", gets " LIMIT n" written before it once trailing blanks are trimmed.
        if (next < limits.size() && tok.Pos >= limits[next].Begin) {
            if (tok.Pos < limits[next].End)
                continue;
            out = TrimRight(out) + " LIMIT " + std::to_string(limits[next].Limit);
            ++next;
        }
        std::string_view text = sql.substr(tok.Pos, tok.Len);
        if (tok.Kind == TSqlTokenKind::Word && SameText(text, "sysdate")) {
            // A '.' just before the word, as in "x.sysdate", counts as a qualified name and leaves
            // the word unchanged.
            bool qualified = tok.Pos > 0 && sql[tok.Pos - 1] == '.';
            std::size_t j = k + 1;
            while (j < tokens.size() && tokens[j].Kind == TSqlTokenKind::Blank)
                ++j;
            // Blank tokens are skipped when looking for a call, so "sysdate ()" is left as
            // written.
            bool called = j < tokens.size() && sql.substr(tokens[j].Pos, 1) == "(";
            if (!qualified && !called) {
                out += "oracle.sysdate()";
                continue;
            }
        }
        out += text;
    }
    // A limit that ends the whole text has no token after it, so it is added here.
    if (next < limits.size())
        out = TrimRight(out) + " LIMIT " + std::to_string(limits[next].Limit);
    return out;
}
