#include "Shots.h"

std::vector<std::function<void(const TShotContext&)>> ShotsOfAreas()
{
    return {WizardShots};
}
