#pragma once

#include "util/UStringList.h"

#include <memory>
#include <string>

class TDBHelper;

// Maps column types between database kinds in two steps: the source kind's
// map turns a type into a generic word ("varchar", "decimal", ...), the
// target kind's map turns the word into a target type. Lengths and
// precisions travel along as the text after the type name.
class TDBFieldTypeMap {
public:
    TDBFieldTypeMap();
    ~TDBFieldTypeMap();
    TDBFieldTypeMap(const TDBFieldTypeMap&) = delete;
    TDBFieldTypeMap& operator=(const TDBFieldTypeMap&) = delete;

    // A kind without a map leaves the current map as it was.
    void SetSourceKind(const std::string& kind);
    // Also replaces the target kind's dialect helper.
    void SetTargetKind(const std::string& kind);
    const std::string& SourceKind() const { return FSourceKind; }
    const std::string& TargetKind() const { return FTargetKind; }
    // The target kind's helper; null for a kind that has none in this program.
    const TDBHelper* TargetHelper() const { return FTargetHelper.get(); }
    // The target server's version text, for the old SQL Server types; a
    // target never set counts as version 12.
    void SetTargetServerVersion(const std::string& versionText);

    // The target type of a source type text; empty until both kinds are set.
    std::string ConvertType(const std::string& typeText) const;
    // A name=type list mapped entry by entry (or repaired in place when both
    // kinds are the same).
    std::unique_ptr<TStringList> ConvertTypes(const TStringList& list) const;

    // The maps of a kind (NormalizeKind lower-cased); null for a kind without one.
    static const TStringList* SourceMapOf(const std::string& kind);
    static const TStringList* TargetMapOf(const std::string& kind);

private:
    std::string GenericWord(const std::string& typeText, const std::string& baseName, std::string& suffix) const;
    std::string FixUp(const std::string& result) const;
    std::string ForOldSqlServer(const std::string& result) const;

    std::string FSourceKind, FTargetKind;
    // NormalizeKind lower-cased: "oracle", "postgres", "mssql", ...
    std::string FSource, FTarget;
    const TStringList* FSourceMap = nullptr;
    const TStringList* FTargetMap = nullptr;
    std::unique_ptr<TDBHelper> FTargetHelper;
    int FTargetServerMajorVersion = 12;
};
