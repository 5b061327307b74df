#pragma once

#include <cstdint>
#include <string>

// One line per unit of a run of several units. The executor reports each
// unit as source, outcome ("Success", "Partly" or "Failed"), rows (not for
// a failed unit) and destination, in that order.
class TBatchOutputer {
public:
    virtual ~TBatchOutputer() = default;

    virtual void SetItemSource(const std::string& name) = 0;
    virtual void SetItemStatus(const std::string& outcome) = 0;
    virtual void SetItemRows(std::int32_t rows) = 0;
    virtual void SetItemDest(const std::string& name) = 0;
    virtual void Reset() = 0;
    virtual void SetItemCount(std::int32_t count) = 0;
    virtual void SetTotalRecords(std::int32_t count) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};
