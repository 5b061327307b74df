#pragma once

#include "dac/UField.h"
#include "dac/USQLTimeStamp.h"
#include "dac/oracle/UOciApi.h"

#include <cstddef>
#include <string>

// What a describe tells of one select-list column.
struct TOciColumnDesc {
    std::string Name;
    Oci::ub2 DataType = 0; // SQLT code
    int Precision = 0;     // 0 when none was declared
    int Scale = 0;         // -127 for NUMBER without precision and for FLOAT
    int DataSize = 0;      // bytes in the database
    int CharSize = 0;      // characters, for character types
    Oci::ub1 CharsetForm = Oci::SQLCS_IMPLICIT;
};

// The field of a column: type, size (characters of text, bytes of RAW) and
// precision and scale of numbers. ftUnknown for a type the program cannot read.
// NUMBER(p,0) is ftSmallint up to 4 digits, ftInteger up to 9, ftLargeint up
// to 18 (a negative scale adds its digits); any other NUMBER is ftFMTBcd, so
// that every digit is kept.
TField OciField(const TOciColumnDesc& column, bool useUnicode);

// The longest text of a ROWID or UROWID: a universal rowid (of an
// index-organised table, or of a foreign table) has up to 4 000 bytes,
// whatever size the describe reports.
constexpr std::size_t OciRowidTextSize = 4000;

// A NUMBER in Oracle's internal form (the bytes after the length byte of
// SQLT_VNU) as decimal text with "." and every digit: "-123.45", "0.001".
// Raises EDatabaseError for a digit byte no NUMBER holds.
std::string OciNumberToText(const unsigned char* data, std::size_t len);

// The 7-byte DATE form (SQLT_DAT) and back. Oracle counts 1 BC as -1, the
// time stamp as 0. Writing gives false for a time stamp DATE cannot hold.
TSQLTimeStamp OciDateToTimeStamp(const unsigned char* data);
bool OciDateFromTimeStamp(const TSQLTimeStamp& ts, unsigned char* data);

// Oracle's year (no year 0) and the astronomical year of TSQLTimeStamp.
inline int OciYearToAstronomical(int oracleYear)
{
    return oracleYear < 0 ? oracleYear + 1 : oracleYear;
}
inline int AstronomicalYearToOci(int year)
{
    return year <= 0 ? year - 1 : year;
}

// A BINARY_DOUBLE or BINARY_FLOAT as the shortest text that reads back the same.
std::string OciDoubleToText(double v);
std::string OciFloatToText(float v);
