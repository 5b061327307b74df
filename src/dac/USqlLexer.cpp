/*
 * Splits SQL text into tokens on demand: each Next classifies the byte at the cursor, finds the
 * end of its token with one of the scanning helpers and moves the cursor past it, so the tokens
 * cover the text without gaps. The dialect decides which forms exist: PostgreSQL adds E'...'
 * strings with backslash escapes, dollar quotes and nested block comments, and Oracle adds q'...'
 * literals. A literal or comment cut off by the end of the text becomes one token running to the
 * end with Terminated false, so callers never take its inside for code.
 */
#include "dac/USqlLexer.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsBlank(char c)
{
    // Control characters count as blanks, too.
    return static_cast<unsigned char>(c) <= 0x20;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ClosingDelimiter(char open)
{
    switch (open) {
    case '[':
        return ']';
    case '{':
        return '}';
    case '(':
        return ')';
    case '<':
        return '>';
    default:
        return open;
    }
}

} // namespace

bool TSqlLexer::IsIdentStart(char c)
{
    // Bytes from 0x80 up keep a UTF-8 name in one Word.
    return IsLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool TSqlLexer::IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool TSqlLexer::Next(TSqlToken& token)
{
    const std::size_t size = FText.size();
    if (FPos >= size)
        return false;

    const std::size_t start = FPos;
    const char c = FText[start];
    const char next = start + 1 < size ? FText[start + 1] : '\0';
    const bool pg = FDialect == TSqlDialect::PostgreSQL;
    bool terminated = true;
    // One byte unless a branch below extends it: what a Symbol is.
    std::size_t end = start + 1;
    TSqlTokenKind kind = TSqlTokenKind::Symbol;

    if (IsBlank(c)) {
        kind = TSqlTokenKind::Blank;
        while (end < size && IsBlank(FText[end]))
            ++end;
    } else if (c == '\'') {
        kind = TSqlTokenKind::String;
        end = QuotedEnd(start + 1, '\'', false, terminated);
    } else if (c == '"') {
        kind = TSqlTokenKind::QuotedName;
        end = QuotedEnd(start + 1, '"', false, terminated);
    } else if (c == '-' && next == '-') {
        kind = TSqlTokenKind::Comment;
        // The line break is left out, so it starts the next Blank token.
        end = FText.find('\n', start + 2);
        if (end == npos)
            end = size;
    } else if (c == '/' && next == '*') {
        kind = TSqlTokenKind::Comment;
        end = BlockCommentEnd(start + 2, terminated);
    } else if (c == '$' && pg && (end = DollarQuoteEnd(start, terminated)) != 0) {
        kind = TSqlTokenKind::DollarQuote;
    } else if (IsIdentChar(c)) {
        // Prefixed literals are recognised only here, at the start of a word,
        // so that a name merely ending in "e" or "q" before a quote is not one.
        const char next2 = start + 2 < size ? FText[start + 2] : '\0';
        // E'it\'s' is one string, because this form honours backslash escapes.
        if (pg && (c == 'E' || c == 'e') && next == '\'') {
            kind = TSqlTokenKind::String;
            end = QuotedEnd(start + 2, '\'', true, terminated);
        } else if (!pg && (c == 'Q' || c == 'q') && next == '\'') {
            kind = TSqlTokenKind::String;
            end = QQuoteEnd(start + 2, terminated);
        } else if (!pg && (c == 'N' || c == 'n') && (next == 'Q' || next == 'q') && next2 == '\'') {
            kind = TSqlTokenKind::String;
            end = QQuoteEnd(start + 3, terminated);
        } else {
            kind = TSqlTokenKind::Word;
            // end is set again because the dollar-quote test above may have left it at 0.
            end = start + 1;
            while (end < size && IsIdentChar(FText[end]))
                ++end;
        }
    }

    token.Kind = kind;
    token.Pos = start;
    token.Len = end - start;
    token.Terminated = terminated;
    FPos = end;
    return true;
}

std::size_t TSqlLexer::QuotedEnd(std::size_t from, char quote, bool backslashEscapes, bool& terminated) const
{
    const std::size_t size = FText.size();
    std::size_t i = from;
    while (i < size) {
        const char c = FText[i];
        if (c == quote) {
            // A doubled quote stands for one quote character.
            if (i + 1 < size && FText[i + 1] == quote) {
                i += 2;
                continue;
            }
            terminated = true;
            return i + 1;
        }
        // A backslash skips the following byte, so an escaped quote never ends the literal.
        i += (backslashEscapes && c == '\\') ? 2 : 1;
    }
    terminated = false;
    return size;
}

std::size_t TSqlLexer::QQuoteEnd(std::size_t from, bool& terminated) const
{
    // from is the delimiter right after q'; the literal ends at its mate followed by a quote.
    const std::size_t size = FText.size();
    if (from < size) {
        const char close = ClosingDelimiter(FText[from]);
        // Only a closing delimiter followed by a quote ends the literal: in q'[a]b]' the first "]"
        // is followed by "b" and the search goes on to the second.
        for (std::size_t i = FText.find(close, from + 1); i != npos; i = FText.find(close, i + 1)) {
            if (i + 1 < size && FText[i + 1] == '\'') {
                terminated = true;
                return i + 2;
            }
        }
    }
    terminated = false;
    return size;
}

std::size_t TSqlLexer::BlockCommentEnd(std::size_t from, bool& terminated) const
{
    const std::size_t size = FText.size();
    if (FDialect != TSqlDialect::PostgreSQL) {
        const std::size_t close = FText.find("*/", from);
        terminated = close != npos;
        return terminated ? close + 2 : size;
    }
    // PostgreSQL nests block comments.
    int depth = 1;
    std::size_t i = from;
    while (i + 1 < size) {
        if (FText[i] == '/' && FText[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (FText[i] == '*' && FText[i + 1] == '/') {
            i += 2;
            if (--depth == 0) {
                terminated = true;
                return i;
            }
        } else {
            ++i;
        }
    }
    terminated = false;
    return size;
}

std::size_t TSqlLexer::DollarQuoteEnd(std::size_t pos, bool& terminated) const
{
    // The tag is a name without "$"; "$1" is a parameter because a digit cannot open a name.
    const std::size_t size = FText.size();
    std::size_t i = pos + 1;
    if (i < size && IsIdentStart(FText[i])) {
        // The tag stops at "$" and "#", which IsIdentChar would otherwise take, so "$fn$" yields
        // the tag "fn".
        while (i < size && IsIdentChar(FText[i]) && FText[i] != '$' && FText[i] != '#')
            ++i;
    }
    if (i >= size || FText[i] != '$')
        return 0;
    const std::string_view tag = FText.substr(pos, i + 1 - pos);
    // The body ends at the next copy of the whole opening tag, "$$" or "$fn$", searched from just
    // after the opening.
    const std::size_t close = FText.find(tag, i + 1);
    terminated = close != npos;
    return terminated ? close + tag.size() : size;
}
