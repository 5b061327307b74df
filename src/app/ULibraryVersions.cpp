/*
 * Builds the about text from version numbers each library reports at run time, four "name version"
 * lines with no break after the last. libpq's packed number is split by division and remainder,
 * and PCRE2 writes its version into a zeroed buffer.
 */
#include "app/ULibraryVersions.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <libpq-fe.h>
#include <libssh/libssh.h>
#include <nettle/version.h>
#include <pcre2.h>

namespace {

// libpq gives major * 10000 + minor from version 10 on.
std::string LibpqVersion()
{
    const int v = PQlibVersion();
    return std::to_string(v / 10000) + "." + std::to_string(v % 10000);
}

std::string Pcre2Version()
{
    char text[64] = {};
    if (pcre2_config(PCRE2_CONFIG_VERSION, text) < 0)
        return "unknown";
    // The buffer was zeroed, so the text is terminated even if the library writes fewer bytes.
    return text;
}

} // namespace

std::string CoreLibraryVersions()
{
    return "libpq " + LibpqVersion() + "\n" + "libssh " + ssh_version(0) + "\n" + "PCRE2 " + Pcre2Version() + "\n" +
           "Nettle " + std::to_string(nettle_version_major()) + "." + std::to_string(nettle_version_minor());
}
