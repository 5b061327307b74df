/*
 * Joins and splits lists whose parts are cut at separator characters, quoting a part only when the
 * plain form would lose or misread it. SplitParts trims the whole value once. At each position it
 * tries QuotedPart, and when no proper closing quote exists it cuts at the next separator instead.
 * Split is SplitParts with one separator, keeping only the texts.
 */
#include "util/UQuotedList.h"

#include "util/UStrUtils.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool NeedsQuotes(std::string_view part, std::string_view separators)
{
    // An empty part stays unquoted; it splits back as the empty text between two separators.
    if (part.empty())
        return false;
    // Outer blanks force quotes because the trim in SplitParts would drop them from the first or
    // last part.
    return part.find_first_of(separators) != std::string_view::npos || part.front() == '"' ||
           static_cast<unsigned char>(part.front()) <= ' ' || static_cast<unsigned char>(part.back()) <= ' ';
}

// The quoted part starting at `pos` and the position after its closing
// quote; nullopt when no closing quote ends the part there.
std::optional<std::pair<std::string, std::size_t>> QuotedPart(const std::string& text, std::size_t pos,
                                                              std::string_view separators)
{
    std::string unquoted;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            unquoted += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            unquoted += '"';
            ++i;
        } else if (i + 1 == text.size() || separators.find(text[i + 1]) != std::string_view::npos) {
            return std::pair{std::move(unquoted), i + 1};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::string TQuotedList::Join(const std::vector<std::string>& parts, char separator, std::string_view outer)
{
    const std::string separators = std::string(1, separator) + std::string(outer);
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += separator;
        result += NeedsQuotes(parts[i], separators) ? '"' + ReplaceAll(parts[i], "\"", "\"\"") + '"' : parts[i];
    }
    return result;
}

std::vector<TQuotedList::TPart> TQuotedList::SplitParts(std::string_view value, std::string_view separators)
{
    std::vector<TPart> parts;
    const std::string text = Trim(value);
    if (text.empty())
        return parts;
    for (std::size_t pos = 0;; ++pos) {
        TPart part;
        std::size_t end;
        // Example with "|": "\"a|b\"|c" gives "a|b", ended by the second '|', then "c".
        auto quoted = pos < text.size() && text[pos] == '"' ? QuotedPart(text, pos, separators) : std::nullopt;
        if (quoted) {
            part.Text = std::move(quoted->first);
            end = quoted->second;
        } else {
            end = std::min(text.find_first_of(separators, pos), text.size());
            part.Text = text.substr(pos, end - pos);
        }
        if (end == text.size()) {
            parts.push_back(std::move(part));
            return parts;
        }
        part.EndedBy = text[end];
        parts.push_back(std::move(part));
        // The loop's ++pos steps over the separator; after a trailing one pos reaches the end and
        // yields a last empty part, so "a|" gives "a" and "".
        pos = end;
    }
}

std::vector<std::string> TQuotedList::Split(std::string_view value, char separator)
{
    std::vector<std::string> texts;
    for (TPart& part : SplitParts(value, std::string_view(&separator, 1)))
        texts.push_back(std::move(part.Text));
    return texts;
}
