#pragma once

#include "util/UObject.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h" // TSampleRows

#include <string>

class TTableStruct;

// What the row converter writes to: per unit BeforeWork; per row
// BeginRecord, SetValue for every column in order, Write; AfterWork at the
// end. SetValue and Write raise for a row that cannot be stored.
class TDataWriter : public TObject {
public:
    // The destination column names in writer column order.
    virtual TStringList FieldNames() = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    virtual void BeginRecord() {}
    // isNull: the source value is NULL (text is then empty): store NULL
    // whatever the column's type.
    virtual void SetValue(int /*column*/, const std::string& /*text*/, bool /*isNull*/ = false) {}
    virtual void Write() {}
    virtual std::string Description() { return {}; }
    virtual bool NeedsSourceTableStruct() { return true; }
    virtual void InitBySourceTableStruct(TTableStruct& /*sourceStruct*/) {}
    virtual bool NeedsSourceSample() { return false; }
    virtual void ReadSourceSample(const TSampleRows& /*samples*/) {}

    int ColumnCount() { return FieldNames().Count(); }
    // "DataWriter class " + class name + CR LF + " Desc: " + Description.
    std::string LongDescription() { return "DataWriter class " + ClassName() + "\r\n Desc: " + Description(); }
};
