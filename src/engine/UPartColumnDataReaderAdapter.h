#pragma once

#include "engine/UPartColumnDataReader.h"

#include <memory>

// Holds the column-selecting reader of the current unit, replacing it on
// every Wrap.
class TPartColumnDataReaderAdapter {
public:
    // Frees the reader held, creates one over inner and indexes, returns it.
    TPartColumnDataReader& Wrap(TDataReader& inner, const TStringList& indexes);
    TPartColumnDataReader* Reader() const { return FReader.get(); }

private:
    std::unique_ptr<TPartColumnDataReader> FReader;
};
