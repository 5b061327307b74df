#pragma once

// What the session's save-load agent asks of the window's pages, all of
// them at once: the model into every page, every page into the model, and
// the pages' checks.
class TSessionForms {
public:
    virtual ~TSessionForms() = default;
    virtual void LoadAll() = 0;
    virtual void SaveAll() = 0;
    // Stops at the first page whose check fails (it has shown its message).
    virtual bool ValidateAll() = 0;
};
