/*
 * Loads Oracle's client library with dlopen, trying candidate paths in order, and resolves each
 * function of the API table by name. Load records every dlopen failure for its error message. A
 * missing function closes the handle and raises. Instance keeps one loaded library per process
 * behind a mutex and stores only a success.
 */
#include "dac/oracle/UOciLibrary.h"

#include "dac/UDatabaseError.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <type_traits>

namespace {

// Instant Client packages of several releases ship only a versioned name.
const char* const LibraryNames[] = {"libclntsh.so",      "libclntsh.so.23.1", "libclntsh.so.21.1",
                                    "libclntsh.so.19.1", "libclntsh.so.18.1", "libclntsh.so.12.1"};

// Joins the names with ", " for the error message: "libclntsh.so, libclntsh.so.23.1, ...".
std::string AllNames()
{
    std::string names;
    for (const char* n : LibraryNames)
        names += std::string(names.empty() ? "" : ", ") + n;
    return names;
}

// dlerror's text without the path it starts with, which the message already names.
std::string LastDlError(const std::string& path)
{
    const char* e = dlerror();
    std::string text = e ? e : "unknown error";
    // rfind at position 0 is a prefix test: "/x/libclntsh.so: cannot open ..." becomes "cannot
    // open ...".
    if (text.rfind(path + ": ", 0) == 0)
        text.erase(0, path.size() + 2);
    return text;
}

} // namespace

std::vector<std::string> TOciLibrary::DefaultCandidates()
{
    // The empty folder comes first: a bare file name lets dlopen search LD_LIBRARY_PATH and the
    // loader's usual paths.
    std::vector<std::string> folders{""};
    const char* home = std::getenv("ORACLE_HOME");
    if (home && *home) {
        std::string h = home;
        // Trailing slashes are trimmed but a lone "/" is kept: "/opt/oracle//" gives
        // "/opt/oracle/lib/" and "/opt/oracle/".
        while (h.size() > 1 && h.back() == '/')
            h.pop_back();
        folders.push_back(h + "/lib/");
        folders.push_back(h + "/");
    }
    std::vector<std::string> result;
    for (const std::string& folder : folders)
        for (const char* name : LibraryNames)
            result.push_back(folder + name);
    return result;
}

std::unique_ptr<TOciLibrary> TOciLibrary::Load(const std::vector<std::string>& candidates)
{
    std::string tried;
    for (const std::string& path : candidates) {
        // RTLD_NOW: a missing dependency of the library (libaio, for one)
        // shows here, with its name, instead of at the first call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            tried += "\n  " + path + ": " + LastDlError(path);
            continue;
        }
        std::unique_ptr<TOciLibrary> lib(new TOciLibrary());
        lib->FHandle = handle;
        lib->FPath = path;
        auto resolve = [&](const char* name, auto& target) {
            // Clears any earlier error, so that LastDlError reports this lookup's own.
            dlerror();
            void* sym = dlsym(handle, name);
            if (!sym) {
                std::string detail = LastDlError(path);
                // TOciLibrary's default destructor never closes FHandle, so a library missing a
                // function is unloaded here, before the throw.
                dlclose(handle);
                throw EDatabaseError("The Oracle client library " + path + " has no function " + name + " (" + detail +
                                     "). It is not libclntsh.so of Oracle Instant Client 12.1 "
                                     "or later: install a current Oracle Instant Client and put its folder in "
                                     "LD_LIBRARY_PATH, or set ORACLE_HOME to it.");
            }
            target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(sym);
        };
// Expands to one resolve call for each name in TABRELAY_OCI_FUNCTIONS, into the FApi member of the
// same name.
#define TABRELAY_OCI_RESOLVE(name) resolve(#name, lib->FApi.name);
        TABRELAY_OCI_FUNCTIONS(TABRELAY_OCI_RESOLVE)
#undef TABRELAY_OCI_RESOLVE
        return lib;
    }
    const char* home = std::getenv("ORACLE_HOME");
    std::string homeNote = (home && *home) ? "" : "\nORACLE_HOME is not set.";
    throw EDatabaseError("Cannot load the Oracle client library (" + AllNames() +
                         "). Tried:" + (tried.empty() ? std::string("\n  (nothing)") : tried) + homeNote +
                         "\nInstall Oracle Instant Client (12.1 or later) and put its folder in "
                         "LD_LIBRARY_PATH, or set ORACLE_HOME to the Instant Client folder or the Oracle home.");
}

const TOciLibrary& TOciLibrary::Instance()
{
    static std::mutex lock;
    static std::unique_ptr<TOciLibrary> instance;
    std::lock_guard guard(lock);
    // A Load that throws leaves instance empty, so the next call tries again.
    if (!instance)
        instance = Load(DefaultCandidates());
    return *instance;
}
