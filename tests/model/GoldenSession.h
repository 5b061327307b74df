/*
 * Builds in memory the exact expected text of a saved table-to-table session, so that tests can
 * compare a written session file against it. The literal is written with plain newlines and
 * converted to CR LF before it is returned.
 */
#pragma once

#include <string>

// The "TableToTable" example session file, byte for byte (CR LF line ends).
inline std::string TableToTableGoldenText()
{
    auto Crlf = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            // A CR is put in front of each LF, so "x\ny\n" comes out as "x\r\ny\r\n". Every other
            // character passes through unchanged, including a CR already in the text.
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    };
    return Crlf("[Load]\n"
                "ConvertType=TableToTable\n"
                "SourceType=Table\n"
                "DestType=Table\n"
                "SourceStoreType=\n"
                "Columns=1|2|3\n"
                "SelectedColumnNames=EMP_ID|NAME|HIRED\n"
                "MapColumns=0\n"
                "SourceSchema=HR\n"
                "ShowViews=0\n"
                "SourceTable=EMPLOYEES\n"
                "DestSchema=public\n"
                "DestTable=employees\n"
                "LoadType=0\n"
                "SaveToSqlFile=\n"
                "SqlToSqlEncoding=\n"
                "DestFields=emp_id;numeric;;|name;varchar;;|hired;timestamp;auto detect;\n"
                "LoadRowsType=All\n"
                "LoadRows=0\n"
                "SkipRows=0\n"
                "ErrorsToAllow=50\n"
                "LogFile=C:\\Users\\u\\AppData\\Roaming\\Tabrelay\\20140131.log\n");
}
