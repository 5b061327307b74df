#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TSessionFileReader;

// The persisted settings of one target table: its name, import mode,
// update key and the SQL file that may replace the database.
class TDestTableOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TDestTableOptions"; }
    // An empty mode is saved, and becomes, "Replace". The mode is saved as
    // its number; a mode without one ("Struct Only") saves neither it nor
    // the key, and the key is saved only for the modes that use it.
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // LoadType holds the mode's number or word (letter case ignored); a
    // missing one reads as "Append", any other text raises ETabrelayError.
    // The key is read only for the modes that use one, so a key left over
    // from an earlier save in "Update" mode does not come back in "Append".
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    // "Update" and "Upsert", the modes that match rows by UpdateKey.
    static bool UsesUpdateKey(const std::string& mode);

    // A copy of the schema part's name; not persisted.
    std::string SchemaName;
    std::string DestTable;
    std::string ImportMode;
    std::string UpdateKey;
    std::string SaveToSqlFile;
    std::string SqlToSqlEncoding;
};
