/*
 * Supplies Run with the area shot functions it calls, in this order, each given the same context.
 */
#include "Shots.h"

void ShootJobDialogs(const TShotContext& context);
void SqlFormShots(const TShotContext& context);
void ManyTablesShots(const TShotContext& context);

std::vector<std::function<void(const TShotContext&)>> ShotsOfAreas()
{
    return {ShootJobDialogs, SqlFormShots, WizardShots, ManyTablesShots};
}
