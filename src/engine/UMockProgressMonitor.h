/*
 * Accepts every progress call and discards it, so converting code can report progress the same way
 * with or without a display.
 */
#pragma once

#include "engine/UProgressMonitor.h"

// For work without a display.
class TMockProgressMonitor : public TProgressMonitor {
public:
    void SetTotal(std::int32_t) override {}
    void Update(std::int32_t) override {}
    void Finish(std::int32_t) override {}
    void Reset() override {}
    void ShowMessage(const std::string&) override {}
    void ShowStatus(const std::string&) override {}
};
