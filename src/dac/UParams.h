#pragma once

#include "dac/UParam.h"

#include <string>
#include <string_view>
#include <vector>

// The named parameters of a statement in order of first appearance; names
// are compared without regard to ASCII case.
class TParams {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TParam& operator[](int i) { return FItems.at(static_cast<std::size_t>(i)); }
    const TParam& operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }

    TParam* FindParam(std::string_view name);
    // Raises "Parameter '" + name + "' not found" for a name the statement lacks.
    TParam& ParamByName(std::string_view name);

    // Rebuilds the list for new names, keeping the values of names that stay.
    void Assign(const std::vector<std::string>& names);

private:
    std::vector<TParam> FItems;
};
