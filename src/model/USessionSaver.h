#pragma once

#include <string>

// The save dialog's check of a typed session file name, without the dialog.
class TSessionSaver {
public:
    struct TResult {
        std::string FileName; // the name to save under, when Message is empty
        std::string Message;  // what the dialog shows; the name field gets the focus again
    };

    // An empty name asks for one; a bare name goes into the documents
    // folder's "Tabrelay" folder with blanks made "_"; a missing extension
    // gets defaultExt; a new file is created empty to prove the name.
    static TResult CheckName(const std::string& typed, const std::string& defaultExt);
};
