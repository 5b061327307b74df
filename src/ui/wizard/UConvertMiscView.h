#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <string>

class TMiscUIPackage;

// "Errors to allow" and the run's log file, which is chosen, not typed.
class TConvertMiscView : public TDataConvertView {
public:
    explicit TConvertMiscView(TMiscUIPackage& package);

    int ErrorsToAllow() const;
    void SetErrorsToAllow(int errors);
    std::string LogFile() const;
    void ShowLogFile(const std::string& fileName);
    // A file that cannot be created is refused with a message and the name
    // cleared; either way a change is told.
    void ChooseLogFile(const std::string& fileName);

private:
    TMiscUIPackage& FPackage;
};
