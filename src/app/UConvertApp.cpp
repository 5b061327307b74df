#include "app/UConvertApp.h"

#include "log/UExceptionReport.h"
#include "util/UExceptions.h"

TConvertApp& TConvertApp::Instance()
{
    auto* app = HasInstance() ? dynamic_cast<TConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app) throw ETabrelayError("TConvertApp not create.");
    return *app;
}

void TConvertApp::Init()
{
    try {
        InitDBFactories();
    } catch (const std::exception& e) {
        if (IsCommandLine()) throw;
        ShowExceptionReport(e.what());
        throw EAbort();
    }
}
