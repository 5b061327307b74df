/*
 * Sets up the database side of a converting application: it derives the source and destination
 * kinds from the concrete class's PairName, builds one database factory per kind and one convert
 * factory per side wired to that side's connection, and reports each side's logon options, info
 * and server version. InitDBFactories must run first; before it, the database factory accessors
 * return null.
 */
#include "app/UDBConvertApp.h"

#include "app/UDBConvertCmdLineProcessor.h"
#include "dac/UConnection.h"
#include "db/UDBKind.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "util/UExceptions.h"

TDBConvertApp::TDBConvertApp() = default;
TDBConvertApp::~TDBConvertApp()
{
    // Runs in the destructor body, so before the factory members are destroyed.
    FreeSessionObjects();
}

TDBConvertApp& TDBConvertApp::Instance()
{
    // dynamic_cast yields null when the running application is not of this class, which throws
    // just as having no instance does.
    auto* app = HasInstance() ? dynamic_cast<TDBConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app)
        throw ETabrelayError("TDBConvertApp not create.");
    return *app;
}

void TDBConvertApp::InitSourceKind()
{
    std::string pair = PairName();
    // Example: PairName "XToY" gives the prefix "X"; a name without "To" is taken whole.
    FSourceKind = GetKindOfPrefix(pair.substr(0, pair.find("To")));
}

void TDBConvertApp::InitDestKind()
{
    std::string pair = PairName();
    auto pos = pair.find("To");
    // Without "To" the destination kind stays empty, and no destination factory is made.
    FDestKind = pos == std::string::npos ? std::string() : GetKindOfPrefix(pair.substr(pos + 2));
}

void TDBConvertApp::InitDBFactories()
{
    InitSourceKind();
    InitDestKind();
    if (!FSourceKind.empty())
        FSourceDBFactory = std::make_unique<TDBObjectFactory>(FSourceKind);
    // With one kind on both sides no second factory is made; DestDBFactory then returns the
    // source's, so both convert factories below share one connection.
    if (!SameKindBothSides() && !FDestKind.empty())
        FDestDBFactory = std::make_unique<TDBObjectFactory>(FDestKind);
    FSourceConvertFactory = std::make_unique<TDBConvertObjectFactory>();
    FDestConvertFactory = std::make_unique<TDBConvertObjectFactory>();
    if (SourceDBFactory())
        FSourceConvertFactory->SetConnection(&SourceDBFactory()->GetConnection());
    if (DestDBFactory())
        FDestConvertFactory->SetConnection(&DestDBFactory()->GetConnection());
}

TDBLogonOption* TDBConvertApp::SourceLogonOption() const
{
    return SourceDBFactory() ? &SourceDBFactory()->GetLogon().GetLogonOption() : nullptr;
}

TDBLogonOption* TDBConvertApp::DestLogonOption() const
{
    return DestDBFactory() ? &DestDBFactory()->GetLogon().GetLogonOption() : nullptr;
}

std::string TDBConvertApp::SourceDBInfo() const
{
    return SourceDBFactory() ? SourceDBFactory()->GetDBInfo() : std::string();
}

std::string TDBConvertApp::DestDBInfo() const
{
    return DestDBFactory() ? DestDBFactory()->GetDBInfo() : std::string();
}

std::string TDBConvertApp::GetSystemInfo() const
{
    std::string info = TConvertApp::GetSystemInfo();
    auto version = [](TDBObjectFactory* f) {
        // Only connected sides report a version; a shared factory makes the source's version
        // appear under Dest as well.
        return f && f->GetConnection().Connected() ? f->GetConnection().ServerVersion() : std::string();
    };
    if (auto v = version(SourceDBFactory()); !v.empty())
        info += "\r\nSource DB Version: " + v;
    if (auto v = version(DestDBFactory()); !v.empty())
        info += "\r\nDest DB Version: " + v;
    return info;
}

bool TDBConvertApp::RunCommandLine()
{
    // DestDBFactory may return the source's own factory; the processor compares the two pointers
    // so it logs on only once.
    TDBConvertCmdLineProcessor processor(SessionFactory(), SourceDBFactory(), DestDBFactory());
    return processor.Run(Arguments());
}

std::string TDBConvertApp::CommandLineKeysHelp() const
{
    return TDBConvertCmdLineProcessor::KeysHelp();
}
