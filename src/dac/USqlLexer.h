#pragma once

#include <cstddef>
#include <string_view>

// Which server's quoting rules a text follows.
enum class TSqlDialect { Oracle, PostgreSQL };

enum class TSqlTokenKind {
    Blank,      // a run of characters up to U+0020
    Word,       // a run of identifier characters (names, keywords, numbers)
    Symbol,     // any other single byte of code
    String,     // '...', E'...', q'[...]' with its quotes and prefix
    QuotedName, // "..."
    Comment,    // -- to the end of the line (without the line break), /* ... */
    DollarQuote // $$ ... $$, $tag$ ... $tag$
};

struct TSqlToken {
    TSqlTokenKind Kind = TSqlTokenKind::Blank;
    std::size_t Pos = 0;
    std::size_t Len = 0;
    // False when the end of the text cut off a literal, name or comment.
    bool Terminated = true;
};

// Walks SQL text once, token by token, so that callers looking for ";" or
// ":name" see only code and never the inside of literals or comments.
class TSqlLexer {
public:
    TSqlLexer(std::string_view text, TSqlDialect dialect, std::size_t pos = 0)
        : FText(text), FDialect(dialect), FPos(pos)
    {
    }

    // Reads the token at the current position; false at the end of the text.
    bool Next(TSqlToken& token);

    std::string_view Text() const { return FText; }
    std::string_view TokenText(const TSqlToken& token) const { return FText.substr(token.Pos, token.Len); }

    // Letters, digits, "_", "$", "#" and every byte of a multi-byte UTF-8 character.
    static bool IsIdentChar(char c);
    // Letters, "_" and UTF-8 bytes: what may open a name.
    static bool IsIdentStart(char c);

private:
    std::size_t QuotedEnd(std::size_t from, char quote, bool backslashEscapes, bool& terminated) const;
    std::size_t QQuoteEnd(std::size_t from, bool& terminated) const;
    std::size_t BlockCommentEnd(std::size_t from, bool& terminated) const;
    // End of a dollar-quoted body opened at pos, or 0 when "$" opens none there.
    std::size_t DollarQuoteEnd(std::size_t pos, bool& terminated) const;

    std::string_view FText;
    TSqlDialect FDialect;
    std::size_t FPos;
};
