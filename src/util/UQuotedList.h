#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lists of the session file whose parts are cut at separator characters:
// entries at "|", and in two-level lists the fields of an entry at a field
// separator as well. A part that the plain form cannot carry (one holding a
// separator, starting with a double quote, or with outer blanks that the
// trimmed value would lose) is written in double quotes with inner quotes
// doubled. Lists of older files never hold such parts, so they read as
// before: a quote that does not close a part is plain text.
class TQuotedList {
public:
    // A part and the separator after it ('\0' after the last one).
    struct TPart {
        std::string Text;
        char EndedBy = '\0';
    };

    // The parts, quoted where needed, joined by `separator`; `outer` are the
    // separators of an enclosing list, which a part may not hold plainly
    // either.
    static std::string Join(const std::vector<std::string>& parts, char separator, std::string_view outer = {});
    // The whole value trimmed, then cut at every unquoted one of
    // `separators`; parts are not trimmed. An empty value gives no parts.
    static std::vector<TPart> SplitParts(std::string_view value, std::string_view separators);
    // SplitParts with one separator, the texts alone.
    static std::vector<std::string> Split(std::string_view value, char separator);
};
