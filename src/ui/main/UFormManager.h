#pragma once

// What the main window asks of the manager of its child windows.
class TFormManager {
public:
    virtual ~TFormManager() = default;
    virtual void ActivateForm(int index) = 0;
    virtual int FormCount() const = 0;
    // False when a child kept itself open (unsaved work the user keeps).
    virtual bool CloseAll() = 0;
};
