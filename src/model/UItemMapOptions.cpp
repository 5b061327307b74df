/*
 * Without a source set, the map has zero units.
 */
#include "model/UItemMapOptions.h"

#include "model/USourceSetOptions.h"

int TItemMapOptions::ItemCount() const
{
    return SourceSet ? SourceSet->ItemCount() : 0;
}
