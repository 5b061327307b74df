#pragma once

#include "UOciScript.h"

#include <memory>
#include <string>
#include <vector>

// Every handle and descriptor the test client library hands out: one record
// with the fields of each kind, the kind told by Type.
struct TOciTestHandle {
    TOciTestHandle(Oci::ub4 type, bool descriptor) : Type(type), Descriptor(descriptor) {}

    // Error handle: the last error.
    std::string ErrorText;

    // Statement.
    std::string Sql;
    const TOciScriptResult* Result = nullptr;
    const void* SvcCtx = nullptr; // the service context it was prepared on
    std::size_t NextRow = 0;
    std::vector<std::unique_ptr<TOciTestHandle>> Defines; // freed with the statement

    // Define.
    void* Value = nullptr;
    Oci::sb8 ValueSize = 0;
    Oci::sb2* Indicators = nullptr;
    Oci::ub4* Lengths = nullptr;
    Oci::ub2* Codes = nullptr;
    void* CallbackContext = nullptr;
    Oci::OCICallbackDefine Callback = nullptr;

    // Parameter descriptor: the column it describes.
    const TOciScriptColumn* Column = nullptr;

    // LOB locator.
    std::string Lob;
    std::size_t LobReadPos = 0; // where the next polling read goes on

    // Time stamp descriptor.
    TOciScriptDateTime DateTime;

    int ErrorCode = 0;        // error handle
    Oci::ub4 RowsFetched = 0; // statement
    Oci::ub4 Position = 0;    // define
    Oci::ub4 Mode = 0;        // define
    Oci::ub4 Type;
    Oci::ub2 DataType = 0;     // define
    bool TemporaryLob = false; // LOB locator
    bool Descriptor;
};
