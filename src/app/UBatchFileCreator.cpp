#include "app/UBatchFileCreator.h"

#include "app/UBatchOptions.h"

#include <filesystem>

namespace {

std::string WithExtension(const std::string& sessionFile, const char* extension)
{
    if (sessionFile.empty())
        return {};
    return std::filesystem::path(sessionFile).replace_extension(extension).string();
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
