#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <chrono>

class QWidget;
class TBatchOutputer;
class TConvertSession;
class TConvertSessionExecutor;
class TDBObjectFactory;

// Runs the session on the convert page: the engine draws the progress and
// the output through the view and writes the log file. The row loop lets
// the window's pending events run at most every EventInterval, so Stop is
// heard without slowing the rows down.
class TConvertSessionExecuteController : public TDataConvertController {
public:
    static constexpr std::chrono::milliseconds EventInterval{50};

    // The factories are borrowed: their connections are checked (and made
    // again when lost) before the run.
    TConvertSessionExecuteController(TConvertSession& session, TDBObjectFactory& sourceFactory,
                                     TDBObjectFactory& targetFactory);
    ~TConvertSessionExecuteController() override;

    std::string ClassName() const override { return "TConvertSessionExecuteController"; }

    void CreateView() override;

    // Returns when the run has ended (or could not connect).
    void Run();
    // The current row finishes and the run ends; the rows so far are kept
    // ("Partly"); "Stopped" is written once however often this is called.
    // The window that shows the run says so in its title.
    void StopRun(QWidget& window);
    bool Running() const { return FExecutor != nullptr; }

    // The per-table report of a run of several tables (borrowed), or none.
    TBatchOutputer* BatchOutputer = nullptr;

private:
    TConvertSession& FSession;
    TDBObjectFactory& FSourceFactory;
    TDBObjectFactory& FTargetFactory;
    // The executor of the run under way, or none.
    TConvertSessionExecutor* FExecutor = nullptr;
    bool FStopped = false;
};
