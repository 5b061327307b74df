/*
 * Supplies only the class name; all parsing comes from the base parser.
 */
#include "db/oracle/UOracleDateFormatParser.h"

std::string TOracleDateFormatParser::ClassName() const
{
    return "TOracleDateFormatParser";
}
