/*
 * Holds and classifies a session's convert type. Type names are split at "To", a "Set" inside a
 * name marks a set, and the pair of source and destination flags picks one of three set types. The
 * four fields are read from the section DetectSection finds, written to a named section, and
 * compared field by field.
 */
#include "model/UConvertTypeOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "settings/UIniFile.h"
#include "util/UStrUtils.h"

#include <utility>

namespace {

std::pair<std::string, std::string> SplitAtTo(const std::string& convertType)
{
    // find gives the first "To": "TableSetToTableSet" splits into "TableSet" and "TableSet"; with
    // no "To" both halves are empty.
    std::size_t to = convertType.find("To");
    if (to == std::string::npos)
        return {};
    return {convertType.substr(0, to), convertType.substr(to + 2)};
}

} // namespace

std::string DetectSection(const TIniFile& file)
{
    // Checked in this fixed order, so a file with both a Load and an Export section is read as
    // Load.
    for (const char* name : {"Load", "Unload", "Import", "Export", "Convert"})
        if (file.SectionExists(name))
            return name;
    return {};
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::FromConvertType(const std::string& name)
{
    auto o = std::make_unique<TConvertTypeOptions>();
    o->ConvertType = name;
    std::tie(o->SourceType, o->DestType) = SplitAtTo(name);
    return o;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::ReadFromSessionFile(const TSessionFileReader& file)
{
    const std::string section = DetectSection(file.Ini());
    if (section.empty())
        return nullptr;
    auto o = std::make_unique<TConvertTypeOptions>();
    o->LoadFromFile(file.InSection(section));
    // A section that lacks either type counts as no options, so the loader falls back on the file
    // name.
    if (o->SourceType.empty() || o->DestType.empty())
        return nullptr;
    return o;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone() const
{
    auto o = std::make_unique<TConvertTypeOptions>(*this);
    // Only empty fields are filled, so a stored SourceType or DestType wins over the split of
    // ConvertType.
    auto [source, dest] = SplitAtTo(ConvertType);
    if (o->SourceType.empty())
        o->SourceType = source;
    if (o->DestType.empty())
        o->DestType = dest;
    return o;
}

bool TConvertTypeOptions::IsSetType(std::string_view typeName)
{
    return typeName.find("Set") != std::string_view::npos;
}

std::string TConvertTypeOptions::GetSetType() const
{
    const bool sourceSet = IsSetType(SourceType);
    const bool destSet = IsSetType(DestType);
    // For example, "TableSet" with "Table" gives SetTypeNTo1, and "TableSet" with "TableSet" gives
    // SetTypeNToN.
    if (!sourceSet && !destSet)
        return std::string(SetType1To1);
    if (sourceSet && !destSet)
        return std::string(SetTypeNTo1);
    if (sourceSet && destSet)
        return std::string(SetTypeNToN);
    return {};
}

std::string TConvertTypeOptions::ItemTypeOf(std::string_view typeName)
{
    // Without "Set", find returns npos and substr keeps the whole name: "Table" stays "Table".
    return std::string(typeName.substr(0, typeName.find("Set")));
}

std::string TConvertTypeOptions::ItemsNoun(std::string_view typeName)
{
    if (typeName == "TableSet")
        return "tables";
    if (typeName == "MongoCollectionSet")
        return "collections";
    return "files";
}

std::string TConvertTypeOptions::DescribeForError() const
{
    return "ConvertType: " + ConvertType + ", SourceType: " + SourceType + ", DestType: " + DestType +
           ", SourceStoreType: " + SourceStoreType;
}

void TConvertTypeOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("ConvertType", ConvertType);
    w.WriteString("SourceType", SourceType);
    w.WriteString("DestType", DestType);
    w.WriteString("SourceStoreType", SourceStoreType);
    w.Commit();
}

void TConvertTypeOptions::LoadFromFile(const TSessionFileReader& r)
{
    ConvertType = r.ReadString("ConvertType");
    SourceType = r.ReadString("SourceType");
    DestType = r.ReadString("DestType");
    SourceStoreType = r.ReadString("SourceStoreType");
}

bool TConvertTypeOptions::IsSame(const TDataConvertModel& other) const
{
    // Any model of another class fails the cast and compares unequal before any field is read.
    const auto* o = dynamic_cast<const TConvertTypeOptions*>(&other);
    return o && ConvertType == o->ConvertType && SourceType == o->SourceType && DestType == o->DestType &&
           SourceStoreType == o->SourceStoreType;
}
