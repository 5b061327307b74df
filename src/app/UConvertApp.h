#pragma once

#include "app/UApp.h"

// Adds what every converting application owns; Init builds it once the
// object is complete, because the steps call operations of the subclasses.
class TConvertApp : public TApp {
public:
    // Raises "TConvertApp not create." when there is no such instance.
    static TConvertApp& Instance();

    // Creates the database factories. An error is shown in the exception
    // report and stops the start silently in window mode; an unattended run
    // passes it on so that it can be reported.
    void Init();

    virtual bool IsDBToDB() const { return false; }

protected:
    TConvertApp() = default;
    virtual void InitDBFactories() = 0;
};
