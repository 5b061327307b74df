#pragma once

#include "dac/UDatabaseError.h"
#include "dac/oracle/UOciApi.h"

#include <string>
#include <utility>
#include <vector>

// Owner of one OCI handle (IsDescriptor false) or descriptor (true) of the
// given type code, freed through the library that made it.
template <typename T, Oci::ub4 Type, bool IsDescriptor = false> class TOciHandle {
public:
    TOciHandle() = default;
    ~TOciHandle() { Reset(); }
    TOciHandle(TOciHandle&& o) noexcept : FApi(o.FApi), FPtr(std::exchange(o.FPtr, nullptr)) {}
    TOciHandle& operator=(TOciHandle&& o) noexcept
    {
        if (this != &o) {
            Reset();
            FApi = o.FApi;
            FPtr = std::exchange(o.FPtr, nullptr);
        }
        return *this;
    }
    TOciHandle(const TOciHandle&) = delete;
    TOciHandle& operator=(const TOciHandle&) = delete;

    // Allocates a new handle or descriptor under `parent` (the environment).
    static TOciHandle Alloc(const TOciApi& api, const void* parent)
    {
        TOciHandle h;
        h.FApi = &api;
        void* p = nullptr;
        Oci::sword rc = IsDescriptor ? api.OCIDescriptorAlloc(parent, &p, Type, 0, nullptr)
                                     : api.OCIHandleAlloc(parent, &p, Type, 0, nullptr);
        if (rc != Oci::OCI_SUCCESS || !p)
            throw EDatabaseError("The Oracle client library could not allocate a handle (type " + std::to_string(Type) +
                                 ")");
        h.FPtr = static_cast<T*>(p);
        return h;
    }
    // Takes a handle that the library allocated in another call.
    static TOciHandle Adopt(const TOciApi& api, T* p)
    {
        TOciHandle h;
        h.FApi = &api;
        h.FPtr = p;
        return h;
    }

    T* Get() const { return FPtr; }
    // Address of the stored pointer, for calls that write a descriptor there.
    T** Address() { return &FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

    void Reset()
    {
        if (FPtr && FApi) {
            if constexpr (IsDescriptor)
                FApi->OCIDescriptorFree(FPtr, Type);
            else
                FApi->OCIHandleFree(FPtr, Type);
        }
        FPtr = nullptr;
    }
    // Forgets the handle without freeing it: its parent already freed it.
    void Abandon() { FPtr = nullptr; }

private:
    const TOciApi* FApi = nullptr;
    T* FPtr = nullptr;
};

using TOciEnvHandle = TOciHandle<Oci::OCIEnv, Oci::OCI_HTYPE_ENV>;
using TOciErrorHandle = TOciHandle<Oci::OCIError, Oci::OCI_HTYPE_ERROR>;
using TOciServerHandle = TOciHandle<Oci::OCIServer, Oci::OCI_HTYPE_SERVER>;
using TOciSvcCtxHandle = TOciHandle<Oci::OCISvcCtx, Oci::OCI_HTYPE_SVCCTX>;
using TOciSessionHandle = TOciHandle<Oci::OCISession, Oci::OCI_HTYPE_SESSION>;
using TOciParamHandle = TOciHandle<Oci::OCIParam, Oci::OCI_DTYPE_PARAM, true>;
using TOciLobHandle = TOciHandle<Oci::OCILobLocator, Oci::OCI_DTYPE_LOB, true>;
using TOciTimestampHandle = TOciHandle<Oci::OCIDateTime, Oci::OCI_DTYPE_TIMESTAMP, true>;
using TOciTimestampTzHandle = TOciHandle<Oci::OCIDateTime, Oci::OCI_DTYPE_TIMESTAMP_TZ, true>;

// Owner of a statement handle made by OCIStmtPrepare2, which must be given
// back with OCIStmtRelease rather than freed.
class TOciStmtHandle {
public:
    TOciStmtHandle() = default;
    TOciStmtHandle(const TOciApi& api, Oci::OCIStmt* stmt, Oci::OCIError* err) : FApi(&api), FStmt(stmt), FErr(err) {}
    ~TOciStmtHandle() { Reset(); }
    TOciStmtHandle(TOciStmtHandle&& o) noexcept : FApi(o.FApi), FStmt(std::exchange(o.FStmt, nullptr)), FErr(o.FErr) {}
    TOciStmtHandle& operator=(TOciStmtHandle&& o) noexcept
    {
        if (this != &o) {
            Reset();
            FApi = o.FApi;
            FStmt = std::exchange(o.FStmt, nullptr);
            FErr = o.FErr;
        }
        return *this;
    }
    TOciStmtHandle(const TOciStmtHandle&) = delete;
    TOciStmtHandle& operator=(const TOciStmtHandle&) = delete;

    Oci::OCIStmt* Get() const { return FStmt; }
    explicit operator bool() const { return FStmt != nullptr; }
    void Reset()
    {
        if (FStmt && FApi)
            FApi->OCIStmtRelease(FStmt, FErr, nullptr, 0, Oci::OCI_DEFAULT);
        FStmt = nullptr;
    }

private:
    const TOciApi* FApi = nullptr;
    Oci::OCIStmt* FStmt = nullptr;
    Oci::OCIError* FErr = nullptr;
};

// Descriptors of one type for every row of a fetch block (LOB locators,
// time stamps), laid out as the pointer array that a define expects.
class TOciDescriptorArray {
public:
    TOciDescriptorArray() = default;
    ~TOciDescriptorArray() { Clear(); }
    TOciDescriptorArray(TOciDescriptorArray&& o) noexcept : FApi(o.FApi), FType(o.FType), FItems(std::move(o.FItems))
    {
        o.FItems.clear();
    }
    TOciDescriptorArray& operator=(TOciDescriptorArray&& o) noexcept
    {
        if (this != &o) {
            Clear();
            FApi = o.FApi;
            FType = o.FType;
            FItems = std::move(o.FItems);
            o.FItems.clear();
        }
        return *this;
    }
    TOciDescriptorArray(const TOciDescriptorArray&) = delete;
    TOciDescriptorArray& operator=(const TOciDescriptorArray&) = delete;

    void Alloc(const TOciApi& api, const void* env, Oci::ub4 type, std::size_t count)
    {
        Clear();
        FApi = &api;
        FType = type;
        FItems.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            void* p = nullptr;
            if (api.OCIDescriptorAlloc(env, &p, type, 0, nullptr) != Oci::OCI_SUCCESS || !p)
                throw EDatabaseError("The Oracle client library could not allocate a descriptor (type " +
                                     std::to_string(type) + ")");
            FItems.push_back(p);
        }
    }
    void** Data() { return FItems.data(); }
    void* operator[](std::size_t i) const { return FItems[i]; }
    bool Empty() const { return FItems.empty(); }
    void Clear()
    {
        if (FApi)
            for (void* p : FItems)
                FApi->OCIDescriptorFree(p, FType);
        FItems.clear();
    }
    // Forgets the descriptors: their environment already freed them.
    void Abandon() { FItems.clear(); }

private:
    const TOciApi* FApi = nullptr;
    Oci::ub4 FType = 0;
    std::vector<void*> FItems;
};
