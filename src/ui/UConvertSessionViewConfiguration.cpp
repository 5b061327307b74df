#include "ui/UConvertSessionViewConfiguration.h"

#include "model/UConvertSession.h"
#include "model/UConvertSessionSaveLoadAgent.h"

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession& session, TSessionManager& manager)
    : FSession(session), FManager(manager)
{
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TConvertSessionSaveLoadAgent TConvertSessionViewConfiguration::Agent() const
{
    std::vector<TPageModelBinding*> pages;
    for (const auto& controller : FControllers)
        pages.push_back(controller.get());
    return {FSession, FManager, std::move(pages)};
}

void TConvertSessionViewConfiguration::LoadAll()
{
    for (const auto& controller : FControllers)
        controller->LoadSessionOptions();
}

void TConvertSessionViewConfiguration::SaveAll()
{
    for (const auto& controller : FControllers)
        controller->SaveSessionOptions();
}

TDataConvertController* TConvertSessionViewConfiguration::ValidateAll()
{
    for (const auto& controller : FControllers)
        if (!controller->Validate())
            return controller.get();
    return nullptr;
}

void TConvertSessionViewConfiguration::LoadSession(const std::string& fileName)
{
    Agent().Load(fileName);
}

bool TConvertSessionViewConfiguration::SaveSession()
{
    return Agent().Save();
}

bool TConvertSessionViewConfiguration::CanClose()
{
    return Agent().CheckClose();
}
