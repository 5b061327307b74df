/*
 * Builds the long description by putting this reader's class name in front of the inner reader's
 * long description.
 */
#include "engine/UFilterDataReader.h"

std::string TFilterDataReader::LongDescription() const
{
    return "FilterDataReader class " + ClassName() + "\r\n " + FInner.LongDescription();
}
