#pragma once

#include "model/UDataConvertModel.h"

#include <string>

class TDestSetOptions;
class TSourceSetOptions;

// One source item of a many-to-many map and where it goes.
struct TItemMapItem {
    bool Included = true;
    std::string SourceName;
    std::string DestName;

    bool operator==(const TItemMapItem&) const = default;
};

// Knows the units of a session and points the source and destination sets
// at the pair of unit i. The sets are the session's, borrowed.
class TItemMapOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TItemMapOptions"; }

    virtual void SetSourceSet(TSourceSetOptions* set) { SourceSet = set; }
    virtual void SetDestSet(TDestSetOptions* set) { DestSet = set; }
    // The source set's count.
    virtual int ItemCount() const;
    virtual void SelectItem(int index) = 0;
    // Names the destination unit `index` writes into, so that units of one
    // destination never run at the same time (letter case ignored); each
    // unit its own unless a map shares them.
    virtual std::string DestinationKey(int index) const { return "#" + std::to_string(index); }
    // The source item of unit `index`, without selecting it; empty where the
    // map cannot tell.
    virtual std::string ItemName(int /*index*/) const { return {}; }
    virtual void AfterRun() {}

    TSourceSetOptions* SourceSet = nullptr;
    TDestSetOptions* DestSet = nullptr;
    // The run's DefaultFieldType for the tables SelectItem creates; empty:
    // the target kind's.
    std::string DefaultFieldType;
};
