/*
 * Keeps the application object in a function-local owner. Instance returns the existing TApp when
 * it is a TTabrelay, or else creates one and initialises it; FreeInstance destroys the one made
 * here.
 */
#include "app/UTabrelay.h"

#include "util/UExceptions.h"

#include <memory>

namespace {

std::unique_ptr<TTabrelay>& Created()
{
    static std::unique_ptr<TTabrelay> app;
    return app;
}

} // namespace

TTabrelay& TTabrelay::Instance()
{
    if (HasInstance()) {
        if (auto* app = dynamic_cast<TTabrelay*>(&TApp::Instance()))
            return *app;
        throw ETabrelayError("TTabrelay not create.");
    }
    auto app = std::make_unique<TTabrelay>();
    app->Init();
    Created() = std::move(app);
    return *Created();
}

void TTabrelay::FreeInstance()
{
    Created().reset();
}
