/*
 * Builds and frees the session objects of a converting application. Init runs the subclass hooks
 * in order: database factories, then the session factory, then the batch-file creator from the
 * logon options, then a session manager whose batch-file dialog request goes to that creator.
 */
#include "app/UConvertApp.h"

#include "app/ULogonBatchFileCreator.h"
#include "log/UExceptionReport.h"
#include "model/USessionManager.h"
#include "model/USessionObjectFactory.h"
#include "util/UExceptions.h"

TConvertApp::TConvertApp() = default;

TConvertApp::~TConvertApp() = default;

TConvertApp& TConvertApp::Instance()
{
    // A null pointer comes back when the object is only a TApp, and that is reported like a
    // missing instance.
    auto* app = HasInstance() ? dynamic_cast<TConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app)
        throw ETabrelayError("TConvertApp not create.");
    return *app;
}

void TConvertApp::Init()
{
    try {
        InitDBFactories();
        FSessionFactory = CreateSessionFactory();
        FLogonBatchFileCreator = std::make_unique<TLogonBatchFileCreator>(SourceLogonOption(), DestLogonOption());
        FSessionManager = std::make_unique<TSessionManager>();
        // Captures the creator's raw pointer. It stays valid until FreeSessionObjects resets the
        // creator.
        FSessionManager->ShowBatchFileDialog = [creator =
                                                    FLogonBatchFileCreator.get()](const std::string& sessionFile) {
            creator->ShowDialog(sessionFile);
        };
    } catch (const std::exception& e) {
        // An unattended run rethrows so that Run can report it on standard error.
        if (IsCommandLine())
            throw;
        ShowExceptionReport(e.what());
        throw EAbort();
    }
}

void TConvertApp::FreeSessionObjects()
{
    // Resets the session factory first and the batch-file creator last.
    FSessionFactory.reset();
    FSessionManager.reset();
    FLogonBatchFileCreator.reset();
}
