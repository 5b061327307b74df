#include "engine/UPartColumnDataReaderAdapter.h"

TPartColumnDataReader& TPartColumnDataReaderAdapter::Wrap(TDataReader& inner, const TStringList& indexes)
{
    // Reset first, so the old reader is destroyed before the new one is built.
    FReader.reset();
    FReader = std::make_unique<TPartColumnDataReader>(inner, indexes);
    return *FReader;
}
