#pragma once

// What a run reports, caught for tests: the batch outputer's calls and the
// texts of a log file's lines.
#include "engine/UBatchOutputer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace runrec {

using TLines = std::vector<std::string>;

class TRecordingBatch : public TBatchOutputer {
public:
    void SetItemSource(const std::string& name) override { Calls.push_back("source " + name); }
    void SetItemStatus(const std::string& outcome) override { Calls.push_back("status " + outcome); }
    void SetItemRows(std::int32_t rows) override { Calls.push_back("rows " + std::to_string(rows)); }
    void SetItemDest(const std::string& name) override { Calls.push_back("dest " + name); }
    void Reset() override { Calls.push_back("reset"); }
    void SetItemCount(std::int32_t count) override { Calls.push_back("count " + std::to_string(count)); }
    void SetTotalRecords(std::int32_t count) override { Calls.push_back("total " + std::to_string(count)); }
    void ShowMessage(const std::string& text) override { Calls.push_back("message " + text); }
    // The outcomes in unit order.
    TLines Outcomes() const
    {
        TLines outcomes;
        for (const std::string& call : Calls)
            if (call.rfind("status ", 0) == 0)
                outcomes.push_back(call.substr(7));
        return outcomes;
    }
    TLines Calls;
};

// The texts of a log file's lines without their time stamps
// ("[yyyy-mm-dd hh:mm:ss:zzz] "). A text that holds CR LF continues on
// lines without a stamp.
inline TLines LogFileTexts(const std::string& text)
{
    EXPECT_TRUE(text.empty() || text.substr(text.size() - 2) == "\r\n");
    const std::regex stamp(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] )");
    TLines texts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        std::smatch m;
        if (std::regex_search(line, m, stamp))
            texts.push_back(line.substr(static_cast<std::size_t>(m.length())));
        else if (!texts.empty())
            texts.back() += "\r\n" + line;
        else
            ADD_FAILURE() << "no time stamp: " << line;
    }
    return texts;
}

} // namespace runrec
