#pragma once

class TOutputer;
class TTaskSession;

// Runs one session; session and outputer are borrowed.
class TSessionExecutor {
public:
    virtual ~TSessionExecutor() = default;

    virtual void SetSession(TTaskSession* session) { Session = session; }
    // True when the run reached its end, false when an error escaped.
    virtual bool Execute() = 0;
    virtual void Stop() = 0;

    void SetOutputer(TOutputer* outputer) { Outputer = outputer; }

protected:
    TTaskSession* Session = nullptr;
    TOutputer* Outputer = nullptr;
};
