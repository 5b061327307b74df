/*
 * Holds a statement's parameters with case-insensitive linear lookup. Assign rebuilds the list in
 * the new order, copying each surviving parameter whole, so its value, type and old spelling of
 * the name stay.
 */
#include "dac/UParams.h"

#include "util/UExceptions.h"
#include "util/UStrUtils.h"

TParam* TParams::FindParam(std::string_view name)
{
    for (TParam& p : FItems)
        if (SameText(p.Name(), name))
            return &p;
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name)
{
    if (TParam* p = FindParam(name))
        return *p;
    throw ETabrelayError("Parameter '" + std::string(name) + "' not found");
}

void TParams::Assign(const std::vector<std::string>& names)
{
    std::vector<TParam> items;
    items.reserve(names.size());
    for (const std::string& n : names) {
        if (TParam* old = FindParam(n))
            items.push_back(*old);
        else
            items.emplace_back(n);
    }
    FItems = std::move(items);
}
