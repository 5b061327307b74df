#pragma once

#include <string>

// The column a table creator is writing.
class TFieldInfo {
public:
    std::string Name;
    std::string DataType;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
    std::string DefaultValue;
};
