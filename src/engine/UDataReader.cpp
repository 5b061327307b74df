/*
 * Builds the reader's two-line description for logs and messages.
 */
#include "engine/UDataReader.h"

std::string TDataReader::LongDescription() const
{
    return "DataReader class " + ClassName() + "\r\n Desc: " + Description();
}
