#pragma once

#include "ui/wizard/UUIPackage.h"

// The package of a part whose controls are the whole of one page of class
// TPage (a page of a many-table wizard): the page itself, or none when the
// form is another page.
template <class TPage> class TPageUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override { Page = As<TPage>(&form); }

    TPage* Page = nullptr;
};
