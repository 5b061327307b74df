#include "app/UBatchFileCreator.h"

#include "app/UBatchOptions.h"

#include <filesystem>

namespace {

std::string WithExtension(const std::string& sessionFile, const char* extension)
{
    if (sessionFile.empty())
        return {};
    // Only the file name's own suffix is replaced, never text in a folder name.
    const std::string proposal = std::filesystem::path(sessionFile).replace_extension(extension).string();
    // A session file that already ends in the extension keeps it and gets
    // another, so the proposal never overwrites the session.
    return proposal == sessionFile ? sessionFile + extension : proposal;
}

} // namespace

void TBatchFileCreator::ShowDialog(const std::string& sessionFile)
{
    if (!ShowBatchDialog)
        return;
    std::unique_ptr<TBatchOptions> options = NewOptions(sessionFile);
    ShowBatchDialog(*options);
}

std::unique_ptr<TBatchOptions> TBatchFileCreator::NewOptions(const std::string& sessionFile) const
{
    std::unique_ptr<TBatchOptions> options = CreateOptions();
    options->SessionFile = sessionFile;
    options->LogFile = ProposedLogFile(sessionFile);
    options->BatchFile = ProposedBatchFile(sessionFile);
    return options;
}

std::string TBatchFileCreator::ProposedLogFile(const std::string& sessionFile)
{
    return WithExtension(sessionFile, ".log");
}

std::string TBatchFileCreator::ProposedBatchFile(const std::string& sessionFile)
{
    return WithExtension(sessionFile, ".sh");
}

std::unique_ptr<TBatchOptions> TBatchFileCreator::CreateOptions() const
{
    return std::make_unique<TBatchOptions>();
}
