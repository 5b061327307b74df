#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The running state of one unit: written by the converter, read by one
// listener when an event fires.
class TConvertStatus {
public:
    using TEvent = std::function<void(TConvertStatus&)>;

    TEvent OnStart;
    TEvent OnEnd;
    TEvent OnError;
    TEvent OnMessage;
    TEvent OnProgress;

    // -1 when the reader cannot tell in advance.
    std::int32_t TotalRows = 0;
    std::int32_t ConvertedRows = 0;
    std::int32_t ErrorCount = 0;
    double StartTick = 0;
    double EndTick = 0;
    std::string Message;
    std::string ErrorText;
    std::string SourceDesc;
    std::string DestDesc;

    void Start();
    void End();
    double ElapsedMs() const;
    // A count taken before the run can be off; a clean run knows better.
    void FixTotalRows();

    // The figures and texts of another status, its listeners left out.
    void AssignFigures(const TConvertStatus& other);
    // Fires one of the five events (&TConvertStatus::OnEnd) as the status stands.
    void FireEvent(TEvent TConvertStatus::*event) { Fire(this->*event); }

    void FireError() { Fire(OnError); }
    void FireMessage() { Fire(OnMessage); }
    void FireProgress() { Fire(OnProgress); }

    // Milliseconds of a monotonic clock; only differences mean anything.
    static double CurrentTick();

private:
    void Fire(const TEvent& event)
    {
        if (event)
            event(*this);
    }
};
