#pragma once

#include "model/UDataConvertModel.h"

#include <memory>
#include <string>
#include <string_view>

class TIniFile;
class TSessionFileReader;

// Classifies a session: what is read, what is written, and so which parts
// the session is made of (the set type).
class TConvertTypeOptions : public TDataConvertModel {
public:
    static constexpr std::string_view SetType1To1 = "SetType1To1";
    static constexpr std::string_view SetTypeNTo1 = "SetTypeNTo1";
    static constexpr std::string_view SetTypeNToN = "SetTypeNToN";

    std::string ConvertType;
    std::string SourceType;
    std::string DestType;
    // Carried through unchanged: read, written and compared, never interpreted.
    std::string SourceStoreType;

    // ConvertType = name; SourceType/DestType are the texts around its first
    // "To" (both empty when there is none).
    static std::unique_ptr<TConvertTypeOptions> FromConvertType(const std::string& name);
    // The options stored in a session file, or nullptr when the file has no
    // known section or its SourceType or DestType is empty.
    static std::unique_ptr<TConvertTypeOptions> ReadFromSessionFile(const TSessionFileReader& file);

    // A copy whose empty SourceType/DestType are filled from ConvertType.
    std::unique_ptr<TConvertTypeOptions> Clone() const;

    // True when "Set" occurs in the type name (case-sensitive).
    static bool IsSetType(std::string_view typeName);
    // SetType1To1, SetTypeNTo1, SetTypeNToN, or empty for a destination set
    // with a single source (callers raise with DescribeForError).
    std::string GetSetType() const;
    // The text before "Set": "TableSet" gives "Table".
    static std::string ItemTypeOf(std::string_view typeName);
    // "tables", "collections" or "files", for messages about a set's items.
    static std::string ItemsNoun(std::string_view typeName);
    // "ConvertType: ..., SourceType: ..., DestType: ..., SourceStoreType: ...".
    std::string DescribeForError() const;

    std::string ClassName() const override { return "TConvertTypeOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
};

// The session section a file holds: the first of the sections "Load",
// "Unload", "Import", "Export", "Convert" (letter case ignored) that it
// has, or empty.
std::string DetectSection(const TIniFile& file);
