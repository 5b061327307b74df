/*
 * Runs a conversion session from the convert page and lets it be stopped. Run checks both database
 * connections, sets up a progress outputer over the view and an executor over the session, and
 * keeps that executor in FExecutor only while Execute runs. StopRun and Running read that pointer,
 * so both act only during a run.
 */
#include "ui/wizard/UConvertSessionExecuteController.h"

#include "app/UStartUp.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "engine/UGridDataConverter.h"
#include "engine/UProgressConvertOutputer.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionExecutor.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertExecuteView.h"

#include <QCoreApplication>
#include <QWidget>

TConvertSessionExecuteController::TConvertSessionExecuteController(TConvertSession& session,
                                                                   TDBObjectFactory& sourceFactory,
                                                                   TDBObjectFactory& targetFactory)
    : TDataConvertController(nullptr), FSession(session), FSourceFactory(sourceFactory), FTargetFactory(targetFactory)
{
}

TConvertSessionExecuteController::~TConvertSessionExecuteController() = default;

void TConvertSessionExecuteController::CreateView()
{
    SetView(std::make_unique<TConvertExecuteView>(PackageAs<TConvertExecuteUIPackage>()));
}

void TConvertSessionExecuteController::Run()
{
    // If either side fails to connect, Run returns before the view or the output is touched.
    if (!FSourceFactory.GetLogon().EnsureConnected() || !FTargetFactory.GetLogon().EnsureConnected())
        return;
    auto& view = ViewAs<TConvertExecuteView>();
    TProgressConvertOutputer outputer(view, &view);
    outputer.LogFile = FSession.MiscOptions().LogFile;
    outputer.Clear();
    outputer.Monitor.ShowStatus("Converting...");
    TConvertSessionExecutor executor;
    executor.Settings = ConfiguredRunSettings();
    executor.WindowRun = true;
    executor.SetSession(&FSession);
    executor.SetOutputer(&outputer);
    executor.SetBatchOutputer(BatchOutputer);
    auto last = std::chrono::steady_clock::now();
    // The converter calls this as it works. Calls less than EventInterval (50 ms) after the last
    // processed one return at once, so pending window events, such as a Stop press, run at most
    // about twenty times a second.
    executor.Converter().ProcessMessages = [&last] {
        const auto now = std::chrono::steady_clock::now();
        if (now - last < EventInterval)
            return;
        last = now;
        QCoreApplication::processEvents();
    };
    // FExecutor points at a local object; the guard below clears it before that object is
    // destroyed.
    FExecutor = &executor;
    FStopped = false;
    // `end` is declared after `executor`, so it is destroyed first. Its destructor runs whether
    // Execute returns or throws, so Running turns false and the view's progress is shown in either
    // case.
    struct TEnd {
        TConvertSessionExecutor*& Executor;
        TConvertExecuteView& View;
        ~TEnd()
        {
            Executor = nullptr;
            View.ShowProgress();
        }
    } end{FExecutor, view};
    executor.Execute();
}

void TConvertSessionExecuteController::StopRun(QWidget& window)
{
    // Nothing happens when no run is under way or Stop has already been pressed once.
    if (!FExecutor || FStopped)
        return;
    // The executor writes "Stopped" to the output; a second press adds nothing.
    FStopped = true;
    FExecutor->Stop();
    window.setWindowTitle("TabrelayConvert Stop");
}
