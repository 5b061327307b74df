/*
 * Runs a program to its end through TRunningProgram and splits a run's log into its stamped lines.
 */
#include "support/ProgramRun.h"

#include "support/RunningProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

std::string TabrelayBin()
{
    const char* bin = std::getenv("TABRELAY_BIN");
    // Without the variable the executable cannot be found, so the test fails at once.
    if (!bin)
        throw std::runtime_error("TABRELAY_BIN is not set (run the tests through ctest)");
    return bin;
}

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    return TRunningProgram(program, arguments).Wait();
}

TRunResult RunTabrelay(const std::vector<std::string>& arguments)
{
    return RunProgram(TabrelayBin(), arguments);
}

std::vector<std::string> LogLines(const std::string& logFile)
{
    std::vector<std::string> lines;
    if (!std::filesystem::exists(logFile))
        return lines;
    // Compiled once; the stamp with its trailing blank is 26 characters (1 + 10 + 1 + 12 + 1 + 1),
    // which substr(26) cuts off.
    static const std::regex stamp(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3}\] )");
    const std::string text = ReadWholeFile(logFile);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without CR LF is reported and still taken up to the end of the text.
        if (end == std::string::npos) {
            ADD_FAILURE() << "log line without CR LF: " << text.substr(start);
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // Steps over the CR LF; once past the end of the text the loop stops.
        start = end + 2;
        // A logged text may hold line breaks of its own (an SQL file):
        // such lines carry no stamp.
        if (std::regex_search(line, stamp))
            lines.push_back(line.substr(26));
        else if (!lines.empty())
            lines.back() += "\r\n" + line;
        else
            ADD_FAILURE() << "log line without time stamp: " << line;
    }
    return lines;
}
