#pragma once

#include "settings/URunSettings.h"
#include "util/UObject.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h" // TSampleRows

#include <functional>
#include <string>

class TTableStruct;

// What the row converter writes to: per unit BeforeWork; per row
// BeginRecord, SetValue for every column in order, Write; AfterWork at the
// end. SetValue and Write raise for a row that cannot be stored. A writer
// that stores rows in batches may keep rows after Write returned (while
// OnRowRejected is set); it tells of each such row it finally refuses
// through OnRowRejected, during a later Write or Flush.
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
    // Whether Write keeps rows to store them later (decided by BeforeWork).
    virtual bool DefersWrites() { return false; }
    // Rows written and not yet stored.
    virtual int PendingRows() { return 0; }
    // Stores the pending rows.
    virtual void Flush() {}

    // For each pending row refused when it was stored, oldest first: its
    // place among the pending rows and the error Write would have raised.
    // Returning false ends the unit: the pending rows after it are dropped.
    std::function<bool(int pendingRow, const std::string& message)> OnRowRejected;
    // The run's settings, set by the converter before BeforeWork.
    TRunSettings Settings;

    int ColumnCount() { return FieldNames().Count(); }
    // "DataWriter class " + class name + CR LF + " Desc: " + Description.
    std::string LongDescription() { return "DataWriter class " + ClassName() + "\r\n Desc: " + Description(); }
};
