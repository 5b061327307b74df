#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text rules that stored files and settings depend on. Every caller uses
// these instead of its own variant, so the rules stay the same everywhere.

// Removes characters up to U+0020 (controls and blanks) at both ends.
std::string Trim(std::string_view s);
// The same without a copy: a view into `s`.
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Not empty, and ASCII digits only.
bool IsDigits(std::string_view s);
// Appends n as decimal digits, left-padded with "0" to `width`.
void AppendPadded(std::string& out, long long n, int width);

// ASCII-only case folding: bytes of multi-byte UTF-8 characters stay as they are.
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
// Position of needle in s ignoring ASCII case, or npos.
std::size_t PosText(std::string_view needle, std::string_view s);

// The first `count` characters of UTF-8 text, never splitting a character.
std::string LeftChars(std::string_view s, std::size_t count);

// Every occurrence of `from` replaced by `to`, left to right.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

// The text on one line, each line break (CR LF, LF or CR) a blank: a
// server's message of several lines inside one log line.
std::string OneLine(std::string s);

// One POSIX shell word that stands for the text exactly: single-quoted, an
// embedded ' written as '\'', so no character can start a command.
std::string ShellQuote(std::string_view text);
// The text of a word as ShellQuote writes it (single-quoted pieces and \'
// between them); nullopt for any other word.
std::optional<std::string> ShellUnquote(std::string_view word);

// "True"/"False" in any case, or an integer (non-zero is true).
std::optional<bool> TryStrToBool(std::string_view s);
// Raises EConvertError for a text that is not a boolean.
bool StrToBool(std::string_view s);
bool StrToBoolDef(std::string_view s, bool def);
// "-1"/"0", or "True"/"False" when useBoolStrs is set.
std::string BoolToStr(bool b, bool useBoolStrs = false);

// Decimal integer with optional sign, surrounding blanks allowed.
std::optional<std::int64_t> TryStrToInt(std::string_view s);
std::int64_t StrToIntDef(std::string_view s, std::int64_t def);
