/*
 * Each slash or backslash becomes "_" in a copy, so "a/b\c" gives "a_b_c".
 */
#include "model/UDestSetContainOptions.h"

std::string TDestSetContainOptions::ItemTableName(const std::string& name) const
{
    std::string result = name;
    for (char& c : result)
        if (c == '\\' || c == '/')
            c = '_';
    return result;
}
