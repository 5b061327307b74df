#pragma once

#include "dac/oracle/UOciApi.h"

#include <memory>
#include <string>
#include <vector>

// Oracle's client library (libclntsh.so of Oracle Instant Client or of an
// Oracle home), loaded at run time so that the program builds and runs
// without it until an Oracle connection is made.
class TOciLibrary {
public:
    // The library of this process, loaded on first use. Raises EDatabaseError
    // naming libclntsh.so, what was tried and how to provide it; a failed load
    // is tried again on the next call, so fixing ORACLE_HOME needs no restart.
    static const TOciLibrary& Instance();

    // Where the library is looked for: the folders of the loader's search
    // (LD_LIBRARY_PATH), then $ORACLE_HOME/lib (a full Oracle home), then
    // $ORACLE_HOME (Instant Client); in each, libclntsh.so, then the
    // versioned names of releases 23, 21, 19, 18 and 12 (libclntsh.so.23.1 ...).
    static std::vector<std::string> DefaultCandidates();

    // Loads the first candidate dlopen accepts and resolves every function;
    // raises when none loads or a function is missing. Tests pass their own list.
    static std::unique_ptr<TOciLibrary> Load(const std::vector<std::string>& candidates);

    const TOciApi& Api() const { return FApi; }
    // The candidate that was loaded.
    const std::string& Path() const { return FPath; }

private:
    TOciLibrary() = default;

    // The library is never unloaded: it registers process-exit handlers and
    // threads of its own, which must not outlive its code.
    void* FHandle = nullptr;
    std::string FPath;
    TOciApi FApi;
};
