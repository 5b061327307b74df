#pragma once

#include "util/UExceptions.h"
#include "util/UObject.h"

#include <functional>
#include <memory>
#include <string>

// Creates objects by qualified class name ("UOracleDBHelper.TOracleDBHelper"):
// the factories build such names from a database kind and a role.
class TRttiUtil {
public:
    using TFactory = std::function<std::unique_ptr<TObject>()>;

    static void RegisterClass(const std::string& qualifiedName, TFactory factory);
    template <class T> static void RegisterClass(const std::string& qualifiedName)
    {
        RegisterClass(qualifiedName, [] { return std::make_unique<T>(); });
    }
    static bool IsRegistered(const std::string& qualifiedName);

    // Logs and raises "Can not find class type: " + the name for an unknown name.
    static std::unique_ptr<TObject> CreateObject(const std::string& qualifiedName);

    // Creates and checks the class; a wrong class raises
    // "Cast Error: TObject to " + expected + ", Real type: " + the real class.
    template <class T>
    static std::unique_ptr<T> CreateObjectAs(const std::string& qualifiedName, const std::string& expectedClassName)
    {
        std::unique_ptr<TObject> obj = CreateObject(qualifiedName);
        if (dynamic_cast<T*>(obj.get()))
            return std::unique_ptr<T>(static_cast<T*>(obj.release()));
        throw ETabrelayError("Cast Error: TObject to " + expectedClassName + ", Real type: " + obj->ClassName());
    }
};
