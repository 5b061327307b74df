#pragma once

// An Oracle home whose client library is the test client library, chosen as
// the back end, for a test's lifetime. The test target defines
// TABRELAY_OCICLIENT, the path of libtabrelay_ociclient.
#include "support/TempDir.h"

#include <filesystem>

class TOciTestHome {
public:
    TOciTestHome()
    {
        std::filesystem::create_directory(FHome.File("lib"));
        std::filesystem::create_symlink(TABRELAY_OCICLIENT, FHome.File("lib/libclntsh.so.19.1"));
    }

private:
    TTempDir FHome;
    TScopedEnv FOracleHome{"ORACLE_HOME", FHome.Path().c_str()};
    TScopedEnv FBackend{"TABRELAY_ORACLE_BACKEND", "oci"};
};
