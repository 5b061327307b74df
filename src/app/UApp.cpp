/*
 * Holds the one application object and the process-wide command line, and picks how the run goes.
 * SetCommandLine should come before the subclass object is built, since the constructor derives
 * AppName from ExePath and falls back to "tabrelay" when it is empty. Run opens the window when
 * there are no arguments; otherwise it answers --help/--version or runs the unattended path, and
 * maps the outcome to a TExitCode. In window mode an exception-log appender and exception
 * statistics stay active only while RunGUI runs. The free functions build the system information
 * for error reports.
 */
#include "app/UApp.h"

#include "log/UExceptionLog.h"
#include "log/UExceptionReport.h"
#include "log/UExceptionStat.h"
#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "util/UExceptions.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>

TApp* TApp::FInstance = nullptr;

namespace {

// Function-local statics, filled only by SetCommandLine, so the command line is there before any
// TApp exists.
std::string& ExePathStore()
{
    static std::string path;
    return path;
}

std::vector<std::string>& ArgumentStore()
{
    static std::vector<std::string> args;
    return args;
}

std::string SystemLanguage()
{
    // The first non-empty variable wins, in POSIX priority order; "C" when none is set.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "C";
}

// Read through a private locale object: the process locale stays "C" so that
// data is never parsed or printed with regional rules.
std::string UserDecimalSeparator()
{
    // The empty locale name takes the numeric category from the environment (LC_ALL, LC_NUMERIC,
    // LANG). A failure falls back to ".".
    locale_t loc = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        return ".";
    std::string sep = ::nl_langinfo_l(RADIXCHAR, loc);
    ::freelocale(loc);
    return sep.empty() ? "." : sep;
}

} // namespace

std::string AppNameFromPath(const std::string& exePath)
{
    // Removes the first ".exe" anywhere in the file name, for example "/opt/bin/tabrelay.exe"
    // gives "tabrelay".
    std::string name = std::filesystem::path(exePath).filename().string();
    if (auto pos = name.find(".exe"); pos != std::string::npos)
        name.erase(pos, 4);
    return name;
}

std::string OsVersionText()
{
    struct utsname u {};
    if (::uname(&u) != 0)
        return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
}

std::string SystemInfoText()
{
    // CRLF line ends, one line each for the OS, the language and the separator.
    return OsVersionText() + "\r\nSystem Language: " + SystemLanguage() +
           "\r\nSystem Decimal Separator: " + UserDecimalSeparator();
}

bool IsGUIMode()
{
    return TApp::HasInstance() && TApp::Instance().GUIMode;
}

void TApp::SetCommandLine(std::string exePath, std::vector<std::string> arguments)
{
    ExePathStore() = std::move(exePath);
    ArgumentStore() = std::move(arguments);
}

const std::vector<std::string>& TApp::Arguments()
{
    return ArgumentStore();
}
const std::string& TApp::ExePath()
{
    return ExePathStore();
}

TApp::TApp()
{
    // A second object would replace FInstance, so it is refused before anything is set.
    if (FInstance)
        throw EAbort();
    AppName = AppNameFromPath(ExePath().empty() ? "tabrelay" : ExePath());
    FInstance = this;
}

TApp::~TApp()
{
    // Clears the pointer only when it is this object, so destroying a refused second object leaves
    // the first one registered.
    if (FInstance == this)
        FInstance = nullptr;
}

TApp& TApp::Instance()
{
    if (!FInstance)
        throw ETabrelayError("TApp not create.");
    return *FInstance;
}

bool TApp::IsCommandLine() const
{
    return !Arguments().empty();
}

bool TApp::RunCommandLine()
{
    // The base has no unattended work, so Run turns this into ExitRunFailed.
    return false;
}

std::string TApp::UsageText() const
{
    std::string text = "Usage: " + AppName + "                  open the window\n";
    text += "       " + AppName + " key=value ...    run unattended, without a window\n";
    text += "       " + AppName + " --help           show this text\n";
    text += "       " + AppName + " --version        show the program's name and version\n";
    if (const std::string keys = CommandLineKeysHelp(); !keys.empty())
        text += "\n" + keys;
    return text + "\n"
                  "Exit status of an unattended run:\n"
                  "  0  the run succeeded: both databases logged on and every unit of every session succeeded\n"
                  "  1  the run failed (a logon, a unit, rejected rows, a missing or invalid file, an SQL\n"
                  "     error); its log file says what failed\n"
                  "  2  an error stopped the program; one line on standard error says why\n";
}

std::string TApp::VersionText() const
{
    return AppName + " " + TABRELAY_VERSION + "\n";
}

int TApp::Run()
{
    TLog::Global().Debug("Start " + AppName);
    // The window path always returns ExitSuccess. Errors inside it go through HandleException, not
    // through the exit status.
    if (!IsCommandLine()) {
        RunWindow();
        return ExitSuccess;
    }
    // Answered before anything else, so that they need no database and no log.
    for (const std::string& argument : Arguments()) {
        // Either flag found at any position wins over every other argument.
        if (argument == "--help" || argument == "--version") {
            std::cout << (argument == "--help" ? UsageText() : VersionText()) << std::flush;
            return ExitSuccess;
        }
    }
    try {
        // Only std::exception is caught here. Anything else leaves Run.
        return RunCommandLine() ? ExitSuccess : ExitRunFailed;
    } catch (const std::exception& e) {
        TLog::Global().Debug(e.what());
        // Nobody watches an unattended run: say what stopped it where a
        // scheduler or a script can see it.
        std::cerr << AppName << ": " << e.what() << std::endl;
        return ExitError;
    }
}

void TApp::RunWindow()
{
    GUIMode = true;
    // Only error-level entries reach the exception log file.
    FileAppender = std::make_unique<TFileLogAppender>(ExceptionLogPath(AppName), TLogLevel::Error);
    TLog::Global().AddAppender(FileAppender.get());
    TExceptionStat::Start();
    // The guard's destructor undoes the setup even when RunGUI throws. It removes the appender
    // from the global log before freeing it, so the log never holds a freed appender.
    struct TDetach {
        TApp& App;
        ~TDetach()
        {
            TExceptionStat::Finish();
            TLog::Global().RemoveAppender(App.FileAppender.get());
            App.FileAppender.reset();
        }
    } detach{*this};
    RunGUI();
}

std::string TApp::GetSystemInfo() const
{
    return SystemInfoText();
}

void TApp::HandleException(const std::string& message)
{
    // Logs first, then shows the report (window mode only), then resets the exception statistics.
    TLog::Global().Error(message);
    ShowError(message);
    TExceptionStat::Clear();
}

void TApp::ShowError(const std::string& message) const
{
    if (GUIMode)
        ShowExceptionReport(message);
}
