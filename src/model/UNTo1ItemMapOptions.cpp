/*
 * Selects source i and flags the shared destination; with a single unit, both flags are true.
 */
#include "model/UNTo1ItemMapOptions.h"

#include "model/UDestSetOptions.h"
#include "model/USourceSetOptions.h"

void TNTo1ItemMapOptions::SelectItem(int index)
{
    SourceSet->SelectItem(index);
    TDestOptions& dest = DestSet->DestOptions();
    dest.SharedDestination = true;
    dest.IsFirstItem = index == 0;
    dest.IsLastItem = index == ItemCount() - 1;
}
