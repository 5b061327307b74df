#pragma once

#include <string>
#include <vector>

// Two-level lists of the session file ("DestFields", "TableMaps" and the
// field-map texts): entries joined by "|", the fields of an entry by a
// field separator (";", or in older files ",", "#" or "*"). Fields are
// quoted where TQuotedList says, so that any name reads back.
class TFieldEntryList {
public:
    using TEntry = std::vector<std::string>;

    static std::string Join(const std::vector<TEntry>& entries, char fieldSeparator = ';');
    static std::string JoinEntry(const TEntry& fields, char fieldSeparator = ';');
    // The whole value trimmed, then cut at every unquoted "|" and each
    // entry at every unquoted separator; parts are not trimmed. An empty
    // value gives no entries.
    static std::vector<TEntry> Split(const std::string& value, char fieldSeparator = ';');
};
