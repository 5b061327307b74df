#pragma once

#include <memory>
#include <string>
#include <vector>

class TFileLogAppender;

// Process exit statuses of an unattended run, relied on by scripts and schedulers.
enum TExitCode : int {
    ExitSuccess = 0,   // every step of the run succeeded
    ExitRunFailed = 1, // the run reported a failure (details in its log file)
    ExitError = 2,     // an error stopped the program; one line on standard error
};

// The single application object: the run-mode decision, logging set-up, the
// handler of unhandled errors and system information.
class TApp {
public:
    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;
    virtual ~TApp();

    // The executable's path and its arguments, given once by the entry point.
    static void SetCommandLine(std::string exePath, std::vector<std::string> arguments);
    static const std::vector<std::string>& Arguments();
    static const std::string& ExePath();

    // Raises "TApp not create." when there is no instance.
    static TApp& Instance();
    static bool HasInstance() { return FInstance != nullptr; }

    // Any argument at all selects the unattended run.
    virtual bool IsCommandLine() const;
    // Runs in the chosen mode and returns the process exit status.
    virtual int Run();
    virtual bool RunCommandLine();
    virtual void RunGUI() = 0;
    virtual std::string GetSystemInfo() const;
    // What --help prints: the ways to start, the keys, the exit statuses.
    std::string UsageText() const;
    // What --version prints: the program's name and version.
    std::string VersionText() const;

    // For errors that escape the window's event handlers.
    void HandleException(const std::string& message);
    // Shows the exception report, in window mode only.
    void ShowError(const std::string& message) const;

    bool GUIMode = false;
    std::string AppName;
    // The exception-log appender, owned while the window runs.
    std::unique_ptr<TFileLogAppender> FileAppender;

protected:
    // Stops silently (EAbort) when an instance exists already.
    TApp();

    // The keys of the unattended run, one line each; empty here.
    virtual std::string CommandLineKeysHelp() const { return {}; }

private:
    void RunWindow();

    static TApp* FInstance;
};

// The executable's file name with the first ".exe" (exact case) removed.
std::string AppNameFromPath(const std::string& exePath);

// The operating system's name, release, version and machine.
std::string OsVersionText();
// What TApp::GetSystemInfo gives: the operating system, the language and the
// decimal separator, for reports made when no application object exists.
std::string SystemInfoText();

// True when an application object exists and runs its window.
bool IsGUIMode();
