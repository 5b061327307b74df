/*
 * Runs a conversion session with its progress shown on the output page, and lets a second action
 * stop it. Run connects both sides, sets up an outputer and executor on the stack and runs to the
 * end; StopRun reaches that executor through FExecutor while Run is in progress.
 */
#include "ui/UConvertSessionExecuteController.h"

#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "engine/UGridDataConverter.h"
#include "engine/UProgressConvertOutputer.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionExecutor.h"
#include "ui/UOutputDlg.h"

#include <QCoreApplication>

TConvertSessionExecuteController::TConvertSessionExecuteController(TConvertSession& session, TOutputDlg& page,
                                                                   TDBObjectFactory& sourceFactory,
                                                                   TDBObjectFactory& targetFactory)
    : TDataConvertController(nullptr, page), FSession(session), FPage(page), FSourceFactory(sourceFactory),
      FTargetFactory(targetFactory)
{
}

TConvertSessionExecuteController::~TConvertSessionExecuteController() = default;

void TConvertSessionExecuteController::Run()
{
    // Either side failing to connect ends the run before anything is cleared or written.
    if (!FSourceFactory.GetLogon().EnsureConnected() || !FTargetFactory.GetLogon().EnsureConnected())
        return;
    TProgressConvertOutputer outputer(FPage, &FPage);
    outputer.LogFile = FSession.MiscOptions().LogFile;
    outputer.Clear();
    outputer.Monitor.ShowStatus("Converting...");
    TConvertSessionExecutor executor;
    executor.WindowRun = true;
    executor.SetSession(&FSession);
    executor.SetOutputer(&outputer);
    executor.SetBatchOutputer(BatchOutputer);
    auto last = std::chrono::steady_clock::now();
    // Lets the window handle events during the conversion, at most once per EventInterval, so a
    // stop press can arrive without events slowing every row.
    executor.Converter().ProcessMessages = [&last] {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < EventInterval)
            return;
        last = now;
        QCoreApplication::processEvents();
    };
    FExecutor = &executor;
    FStopped = false;
    // Clears FExecutor when Run ends, even by an exception, so StopRun never reaches a destroyed
    // executor.
    struct TEnd {
        TConvertSessionExecutor*& Executor;
        ~TEnd() { Executor = nullptr; }
    } end{FExecutor};
    executor.Execute();
}

void TConvertSessionExecuteController::StopRun()
{
    // Only while a run is in progress, and only once per run.
    if (!FExecutor || FStopped)
        return;
    // The executor writes "Stopped" to the output; a second press adds nothing.
    FStopped = true;
    FExecutor->Stop();
}
