#pragma once

#include <cstdint>
#include <string>

// A progress display: a count against a total, a status line and a message.
class TProgressMonitor {
public:
    virtual ~TProgressMonitor() = default;

    virtual void SetTotal(std::int32_t total) = 0;
    // Shown only when `done` is a multiple of Step.
    virtual void Update(std::int32_t done) = 0;
    virtual void Finish(std::int32_t done) = 0;
    virtual void Reset() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowStatus(const std::string& text) = 0;

    // Milliseconds of TConvertStatus::CurrentTick.
    double StartTick = 0;
    // 0 is taken as 1.
    std::int32_t Step = 1;
    std::string Unit = "records";
};
