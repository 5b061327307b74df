#pragma once

#include "util/UObject.h"

#include <string>

class TSessionFileReader;

// Base of every options object of a transfer. A session's options write
// their keys into one section of one ini file; composites forward each
// operation to their parts in a fixed order.
class TDataConvertModel : public TObject {
public:
    // Writes this object's keys into `section` of the ini file `fileName`.
    virtual void SaveToFile(const std::string& fileName, const std::string& section) = 0;
    // Reads the keys back; a missing key gives the class's default.
    virtual void LoadFromFile(const TSessionFileReader& file) = 0;
    // True when every persisted setting of `other` (of the same class) equals
    // this one's; texts compare exactly.
    virtual bool IsSame(const TDataConvertModel& other) const = 0;
    // Brings derived state up to date after settings changed or were loaded.
    virtual void Refresh() {}
    // "DataConvertModel class " + the class name; subclasses add lines.
    virtual std::string GetDescription() const { return "DataConvertModel class " + ClassName(); }
};
