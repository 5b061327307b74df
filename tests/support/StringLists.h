#pragma once

#include "util/UStringList.h"

#include <initializer_list>
#include <string>
#include <vector>

// A string list written inline in a test: List({"a=1", "b=2"}).
inline TStringList List(std::initializer_list<std::string> items)
{
    return TStringList(std::vector<std::string>(items));
}
