#pragma once

#include <functional>
#include <memory>
#include <string>

class TBatchOptions;

// Offers the batch-file dialog, filled in from a session file name. The
// dialog belongs to the window, which sets ShowBatchDialog; without it
// nothing is shown, so unattended use never blocks.
class TBatchFileCreator {
public:
    virtual ~TBatchFileCreator() = default;

    // The dialog: shows the options, lets the user change, validate and
    // create the batch file.
    std::function<void(TBatchOptions& options)> ShowBatchDialog;

    // The options with the session file and the names proposed from it.
    void ShowDialog(const std::string& sessionFile);
    // New options with the session file and the names proposed from it.
    std::unique_ptr<TBatchOptions> NewOptions(const std::string& sessionFile) const;

    // The session file's name with its extension replaced by ".log" / ".sh"
    // (appended when it has none, or when the result would be the session
    // file itself); empty for an empty session file name.
    static std::string ProposedLogFile(const std::string& sessionFile);
    static std::string ProposedBatchFile(const std::string& sessionFile);

protected:
    virtual std::unique_ptr<TBatchOptions> CreateOptions() const;
};
