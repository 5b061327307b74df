#include "Shots.h"

void SqlFormShots(const TShotContext& context);

std::vector<std::function<void(const TShotContext&)>> ShotsOfAreas()
{
    return {SqlFormShots};
}
