#include "dac/USqlScriptSplitter.h"

#include "util/UStrUtils.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// Line numbers for positions asked in ascending order, so the whole script
// is counted once.
class TLineCounter {
public:
    explicit TLineCounter(std::string_view text) : FText(text) {}

    int LineAt(std::size_t pos)
    {
        FLine += static_cast<int>(std::count(FText.begin() + FPos, FText.begin() + pos, '\n'));
        FPos = pos;
        return FLine;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
};

bool IsAloneOnLine(std::string_view text, std::size_t pos)
{
    for (std::size_t i = pos; i > 0 && text[i - 1] != '\n'; --i)
        if (!IsBlank(text[i - 1]))
            return false;
    for (std::size_t i = pos + 1; i < text.size() && text[i] != '\n'; ++i)
        if (!IsBlank(text[i]))
            return false;
    return true;
}

// Whether the statement whose first word is at pos is a PL/SQL block, which
// holds ";" of its own and so ends only at a "/" line.
bool StartsPlSqlBlock(std::string_view script, std::size_t pos)
{
    TSqlLexer lexer(script, TSqlDialect::Oracle, pos);
    TSqlToken token;
    // The next word, with blanks and comments between words skipped.
    auto nextWord = [&]() -> std::string_view {
        while (lexer.Next(token)) {
            if (token.Kind == TSqlTokenKind::Blank || token.Kind == TSqlTokenKind::Comment)
                continue;
            return token.Kind == TSqlTokenKind::Word ? lexer.TokenText(token) : std::string_view();
        }
        return {};
    };

    std::string_view word = nextWord();
    if (SameText(word, "DECLARE") || SameText(word, "BEGIN"))
        return true;
    if (!SameText(word, "CREATE"))
        return false;
    word = nextWord();
    if (SameText(word, "OR")) {
        if (!SameText(nextWord(), "REPLACE"))
            return false;
        word = nextWord();
    }
    if (SameText(word, "EDITIONABLE") || SameText(word, "NONEDITIONABLE"))
        word = nextWord();
    for (std::string_view unit : {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE", "LIBRARY"})
        if (SameText(word, unit))
            return true;
    return false;
}

} // namespace

std::vector<TSqlStatementText> SplitSqlScript(std::string_view script, TSqlDialect dialect)
{
    const bool oracle = dialect == TSqlDialect::Oracle;
    std::vector<TSqlStatementText> result;
    TLineCounter lines(script);

    // The current statement spans [first, last) of the script; first is npos
    // until something other than blanks and comments is seen.
    std::size_t first = npos;
    std::size_t last = 0;
    bool plsql = false;
    auto finish = [&] {
        if (first != npos)
            result.push_back({std::string(script.substr(first, last - first)), lines.LineAt(first)});
        first = npos;
        plsql = false;
    };

    TSqlLexer lexer(script, dialect);
    TSqlToken token;
    while (lexer.Next(token)) {
        switch (token.Kind) {
        case TSqlTokenKind::Blank:
            continue;
        case TSqlTokenKind::Comment:
            // An open comment is kept so that the server sees it.
            if (token.Terminated)
                continue;
            break;
        case TSqlTokenKind::Symbol:
            if (script[token.Pos] == ';' && !plsql) {
                finish();
                continue;
            }
            if (oracle && script[token.Pos] == '/' && IsAloneOnLine(script, token.Pos)) {
                finish();
                continue;
            }
            break;
        default:
            break;
        }
        if (first == npos) {
            first = token.Pos;
            plsql = oracle && token.Kind == TSqlTokenKind::Word && StartsPlSqlBlock(script, token.Pos);
        }
        last = token.Pos + token.Len;
    }
    finish();
    return result;
}
