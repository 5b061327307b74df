#pragma once

#include <string>

class TConvertStatus;

// Where the messages of a run go. Lines are appended to LogFile (none when
// empty) as "[yyyy-mm-dd hh:mm:ss:zzz] text", without a level tag.
class TOutputer {
public:
    virtual ~TOutputer() = default;

    virtual void BindStatus(TConvertStatus& status) = 0;
    virtual void Clear() {}
    virtual void WriteLine(const std::string& text);

    std::string LogFile;
};
