// The command line's arguments, NUL-separated, checked as the program
// checks them before anything runs: refused with a message or accepted.
// The log file is always /dev/null, and nothing runs after the check.
#include "app/UDBConvertCmdLineProcessor.h"
#include "model/USessionFileReader.h"
#include "model/USessionKinds.h"
#include "model/USessionObjectFactory.h"
#include "model/UTaskSession.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class TNoSessions : public TSessionObjectFactory {
public:
    bool IsSessionFile(const std::string& fileName) const override { return TSessionKinds::IsSessionFile(fileName); }
    std::unique_ptr<TTaskSession> LoadSession(const TSessionFileReader&) override { return nullptr; }
};

// Checks the arguments, then stops.
class TCheckOnly : public TDBConvertCmdLineProcessor {
public:
    using TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor;

protected:
    bool Process() override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0) {
            arg += static_cast<char>(data[i]);
            continue;
        }
        // No argument may name a log file of its own.
        if (LowerCase(arg.substr(0, arg.find('='))).find("logfile") == std::string::npos)
            args.push_back(arg);
        arg.clear();
    }
    args.push_back("logfile=/dev/null");
    static TNoSessions sessions;
    TCheckOnly processor(sessions, nullptr, nullptr);
    try {
        processor.Run(args);
    } catch (const ETabrelayError&) {
    }
    return 0;
}
