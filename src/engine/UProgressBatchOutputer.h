#pragma once

#include "engine/UBatchOutputer.h"
#include "engine/UGUIProgressMonitor.h"

// The window's second progress display for a run of several units (when
// the page shows no grid of units): counts the units done.
class TProgressBatchOutputer : public TBatchOutputer {
public:
    // The view is borrowed; unit: the noun of the units ("tables").
    TProgressBatchOutputer(TProgressMonitorView& view, const std::string& unit);

    void SetItemSource(const std::string& name) override;
    // Every outcome but "Failed" counts as done.
    void SetItemStatus(const std::string& outcome) override;
    void SetItemRows(std::int32_t rows) override;
    void SetItemDest(const std::string& name) override;
    void Reset() override;
    void SetItemCount(std::int32_t count) override;
    // Appended to the status: "Total Records: " + count.
    void SetTotalRecords(std::int32_t count) override;
    void ShowMessage(const std::string& text) override;

    TGUIProgressMonitor Monitor;

private:
    // Once source and destination of the unit are known.
    void ShowProgress();

    std::string FSource;
    std::string FDest;
    std::int32_t FDone = 0;
};
