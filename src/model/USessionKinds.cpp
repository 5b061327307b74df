/*
 * Answers every question about session kinds from one fixed table that is built on first use. Each
 * lookup scans All() in order and matches either the extension or the convert type.
 * TypeFromExtension ignores letter case, while IsSessionFile compares exactly, so ".ULD" gives a
 * convert type yet does not count as a session file.
 */
#include "model/USessionKinds.h"

#include "util/UStrUtils.h"

#include <filesystem>

const std::vector<TSessionKinds::TKind>& TSessionKinds::All()
{
    // The setting fields are MruKey, FileFilter, DefaultExt and Section, in that order; every kind
    // keeps its keys in the "Load" section.
    static const std::vector<TKind> kinds{
        {"TableToTable", ".uld", {"TableSessions", "Import From Table Session(*.uld)|*.uld", "uld", "Load"}},
        {"QueryToTable", ".ulq", {"QuerySessions", "Import From Query Session(*.ulq)|*.ulq", "ulq", "Load"}},
        {"TableSetToTable",
         ".uls",
         {"SimilarTablesSessions", "Similar Tables To 1 Table Import Session(*.uls)|*.uls", "uls", "Load"}},
        {"TableSetToTableSet", ".ula", {"AllSessions", "Batch Table Import Session(*.ula)|*.ula", "ula", "Load"}},
    };
    return kinds;
}

std::string TSessionKinds::TypeFromExtension(std::string_view extension)
{
    if (extension.empty())
        return {};
    // Adds the dot when it is missing, so "uld" and ".uld" both match ".uld".
    const std::string dotted = extension.front() == '.' ? std::string(extension) : "." + std::string(extension);
    for (const TKind& k : All())
        if (SameText(k.Extension, dotted))
            return k.ConvertType;
    return {};
}

std::string TSessionKinds::ExtensionList()
{
    std::string list;
    // A separator goes before every extension except the first, giving ".uld, .ulq, .uls, .ula".
    for (const TKind& k : All())
        list += (list.empty() ? "" : ", ") + k.Extension;
    return list;
}

std::string TSessionKinds::TypeFromFileName(const std::string& fileName)
{
    // path::extension keeps the dot, e.g. "a/b.ULQ" gives ".ULQ"; a name without an extension
    // gives "", and so an empty type.
    return TypeFromExtension(std::filesystem::path(fileName).extension().string());
}

bool TSessionKinds::IsSessionFile(const std::string& fileName)
{
    const std::string ext = std::filesystem::path(fileName).extension().string();
    for (const TKind& k : All())
        if (k.Extension == ext)
            return true;
    return false;
}

TSessionFileSetting TSessionKinds::GetSessionFileSetting(std::string_view convertType)
{
    for (const TKind& k : All())
        if (k.ConvertType == convertType)
            return k.Setting;
    // An unknown convert type gives a setting with every field empty, which SectionOf turns into
    // DefaultSection.
    return {};
}

std::string TSessionKinds::SectionOf(std::string_view convertType)
{
    std::string section = GetSessionFileSetting(convertType).Section;
    return section.empty() ? std::string(DefaultSection) : section;
}
