#include "model/UFieldEntryList.h"

#include "util/UStrUtils.h"

namespace {

bool NeedsQuotes(const std::string& field, char separator)
{
    return field.find('|') != std::string::npos || field.find(separator) != std::string::npos ||
           (!field.empty() && field.front() == '"');
}

} // namespace

std::string TFieldEntryList::JoinEntry(const TEntry& fields, char fieldSeparator)
{
    std::string result;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            result += fieldSeparator;
        result += NeedsQuotes(fields[i], fieldSeparator) ? '"' + ReplaceAll(fields[i], "\"", "\"\"") + '"' : fields[i];
    }
    return result;
}

std::string TFieldEntryList::Join(const std::vector<TEntry>& entries, char fieldSeparator)
{
    std::string result;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            result += '|';
        result += JoinEntry(entries[i], fieldSeparator);
    }
    return result;
}

std::vector<TFieldEntryList::TEntry> TFieldEntryList::Split(const std::string& value, char fieldSeparator)
{
    std::vector<TEntry> entries;
    const std::string text = Trim(value);
    if (text.empty())
        return entries;
    TEntry entry;
    std::size_t pos = 0;
    while (true) {
        std::string field;
        std::size_t end = pos;
        if (pos < text.size() && text[pos] == '"') {
            // A quoted field counts only when its closing quote ends it;
            // otherwise the quote is plain text of an older file.
            std::size_t i = pos + 1;
            bool closed = false;
            for (; i < text.size(); ++i) {
                if (text[i] != '"') {
                    field += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (closed && (i + 1 == text.size() || text[i + 1] == '|' || text[i + 1] == fieldSeparator))
                end = i + 1;
            else
                field.clear();
        }
        if (end == pos) {
            end = text.find_first_of(std::string("|") + fieldSeparator, pos);
            if (end == std::string::npos)
                end = text.size();
            field = text.substr(pos, end - pos);
        }
        entry.push_back(std::move(field));
        if (end >= text.size()) {
            entries.push_back(std::move(entry));
            return entries;
        }
        if (text[end] == '|') {
            entries.push_back(std::move(entry));
            entry.clear();
        }
        pos = end + 1;
    }
}
