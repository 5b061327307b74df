/*
 * Builds and parses the two-level session lists through TQuotedList, whose quoting lets separator
 * characters inside a name survive.
 */
#include "model/UFieldEntryList.h"

#include "util/UQuotedList.h"

#include <utility>

std::string TFieldEntryList::JoinEntry(const TEntry& fields, char fieldSeparator)
{
    return TQuotedList::Join(fields, fieldSeparator, "|");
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
    // Both separators are cut in one pass. A part ended by anything but the field separator closes
    // its entry, so "a;b|c" gives {a, b} and {c}.
    const char separators[] = {'|', fieldSeparator};
    std::vector<TEntry> entries;
    TEntry entry;
    for (TQuotedList::TPart& part : TQuotedList::SplitParts(value, std::string_view(separators, 2))) {
        entry.push_back(std::move(part.Text));
        if (part.EndedBy != fieldSeparator)
            entries.push_back(std::exchange(entry, {}));
    }
    return entries;
}
