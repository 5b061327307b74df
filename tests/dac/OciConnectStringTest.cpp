/*
 * Checks OracleConnectString, which turns a server string, a port, a database name and a direct
 * flag into the text OCI is given to connect. With the flag set, server text of the form host,
 * host:port or host:port:name is parsed into a full TCP descriptor. The port and database
 * arguments fill only what the server text leaves out, and port 1521 is used when neither gives
 * one. Without the flag, the server string passes through unchanged, or the database name when the
 * server is empty. Input that would add to or break the descriptor syntax throws an EDatabaseError
 * naming the failing part.
 */
#include "dac/UDatabaseError.h"
#include "dac/oracle/UOciConnectionImpl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One call's input: the server text, a separate port where 0 means none was given, and a separate
// database name.
struct TTarget {
    const char* Server;
    int Port;
    const char* Database;
};

// Builds the expected descriptor for a SID target, and Service builds the same with SERVICE_NAME,
// so each case only states host, port and name.
std::string Sid(const char* host, int port, const char* sid)
{
    return std::string("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=") + host + ")(PORT=" + std::to_string(port) +
           "))(CONNECT_DATA=(SID=" + sid + ")))";
}

std::string Service(const char* host, int port, const char* service)
{
    return std::string("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=") + host + ")(PORT=" + std::to_string(port) +
           "))(CONNECT_DATA=(SERVICE_NAME=" + service + ")))";
}

} // namespace

TEST(OracleConnectString, DirectBuildsADescriptor)
{
    struct TCase {
        TTarget In;
        std::string Expected;
    };
    // A leading slash on the name, in the server text or in the database argument, selects
    // SERVICE_NAME instead of SID, and so does a slash right after the port. Spaces around the
    // parts are trimmed, and the brackets around an IPv6 host are dropped from HOST.
    const std::vector<TCase> cases = {
        {{"db1:1522:ORCL", 0, ""}, Sid("db1", 1522, "ORCL")},
        {{"db1:1522:ORCL", 1600, "OTHER"}, Sid("db1", 1522, "ORCL")},
        {{"db1:1522", 0, "ORCL"}, Sid("db1", 1522, "ORCL")},
        {{"db1", 1600, "ORCL"}, Sid("db1", 1600, "ORCL")},
        {{"db1", 0, "ORCL"}, Sid("db1", 1521, "ORCL")},
        {{" db1 : 1522 : ORCL ", 0, ""}, Sid("db1", 1522, "ORCL")},
        {{"db1:1522:/orclpdb1", 0, ""}, Service("db1", 1522, "orclpdb1")},
        {{"db1:1522/orclpdb1", 0, ""}, Service("db1", 1522, "orclpdb1")},
        {{"db1:1522", 0, "/sales.example.com"}, Service("db1", 1522, "sales.example.com")},
        {{"db1", 0, "/sales"}, Service("db1", 1521, "sales")},
        {{"10.0.0.7:1521:XE", 0, ""}, Sid("10.0.0.7", 1521, "XE")},
        {{"[::1]:1523:XE", 0, ""}, Sid("::1", 1523, "XE")},
        {{"[fe80::1]", 0, "XE"}, Sid("fe80::1", 1521, "XE")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OracleConnectString(c.In.Server, c.In.Port, c.In.Database, true), c.Expected) << c.In.Server;

    // A timeout of 15 puts CONNECT_TIMEOUT first inside DESCRIPTION, ahead of ADDRESS.
    EXPECT_EQ(OracleConnectString("db1:1522:ORCL", 0, "", true, 15),
              "(DESCRIPTION=(CONNECT_TIMEOUT=15)(ADDRESS=(PROTOCOL=TCP)(HOST=db1)(PORT=1522))"
              "(CONNECT_DATA=(SID=ORCL)))");
}

TEST(OracleConnectString, WithoutDirectPassesAliasOrEasyConnectAsIs)
{
    struct TCase {
        TTarget In;
        const char* Expected;
    };
    // Pass-through keeps an alias, an Easy Connect string or a whole descriptor verbatim. The
    // database name is used only when the server is empty, and two empty inputs give an empty
    // string.
    const std::vector<TCase> cases = {
        {{"PROD", 0, ""}, "PROD"},
        {{"db1:1521/orclpdb1", 0, "ignored"}, "db1:1521/orclpdb1"},
        {{"(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SID=s)))", 0, ""},
         "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SID=s)))"},
        {{"", 0, "TESTDB"}, "TESTDB"},
        {{"", 0, ""}, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OracleConnectString(c.In.Server, c.In.Port, c.In.Database, false, 15), c.Expected) << c.In.Server;
}

TEST(OracleConnectString, DirectRejectsWhatCouldChangeTheDescriptor)
{
    struct TCase {
        TTarget In;
        const char* MessagePart;
    };
    // Each input has a parenthesis, equals sign or space inside a part, a port that is not a
    // number or is 0 or 70000, a missing host or name, an empty service name, or an unclosed
    // bracket. An empty service name is reported as a missing SID.
    const std::vector<TCase> cases = {
        {{"db1)(HOST=evil:1521:ORCL", 0, ""}, "host"},
        {{"db=1:1521:ORCL", 0, ""}, "host"},
        {{"db1:1521:OR(CL", 0, ""}, "SID"},
        {{"db1:1521:ORCL)(SERVER=DEDICATED", 0, ""}, "SID"},
        {{"db1", 0, "ORCL)"}, "SID"},
        {{"db1:1521:/sales=1", 0, ""}, "service name"},
        {{"db 1:1521:ORCL", 0, ""}, "host"},
        {{"db1:15x1:ORCL", 0, ""}, "port"},
        {{"db1:0:ORCL", 0, ""}, "port"},
        {{"db1:70000:ORCL", 0, ""}, "port"},
        {{":1521:ORCL", 0, ""}, "host"},
        {{"", 0, "ORCL"}, "host"},
        {{"db1:1521", 0, ""}, "SID"},
        {{"db1:1521:/", 0, ""}, "SID"},
        {{"[::1:1521:XE", 0, ""}, "]"},
    };
    // A call that returns counts as a failure. The catch checks only that the message contains the
    // expected part, so the wording around it may change.
    for (const TCase& c : cases) {
        try {
            OracleConnectString(c.In.Server, c.In.Port, c.In.Database, true);
            ADD_FAILURE() << "accepted " << c.In.Server << " / " << c.In.Database;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos) << c.In.Server << ": " << e.what();
        }
    }
}
