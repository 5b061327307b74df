#include "engine/UDBReader.h"

#include "util/UStrUtils.h"
#include "util/UUserFolders.h"

#include <filesystem>
#include <system_error>

std::string TDBReader::Description() const
{
    if (!SameText(SourceKind, "Table"))
        return "From Query: " + Statement;
    if (!SchemaName.empty())
        return "From Table: " + SchemaName + "." + TableName;
    return "From Table: " + TableName;
}

std::string BadFileStem(const std::string& tableName)
{
    std::string stem = LowerCase(tableName);
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    if (stem.empty() || stem == "." || stem == "..")
        return "_";
    return stem;
}

std::string TDBReader::BadFileName()
{
    const std::string folder = UserDocumentsFolder() + "/Tabrelay";
    // A folder that cannot be created is not raised here: the bad-record
    // file then fails to open, and its writer reports that.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder + "/" + BadFileStem(TableName) + "_bad.csv";
}
