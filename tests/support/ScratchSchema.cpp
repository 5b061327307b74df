/*
 * Names, creates and drops a per-test schema. NameFor builds the name from the running test's
 * suite and name, and Create drops any leftover, creates the schema and remembers the server. The
 * destructor drops the schema only if Create succeeded, each step over a fresh connection. A
 * failed drop is reported as a test failure and not thrown.
 */
#include "support/ScratchSchema.h"

#include "support/DbConnect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace {

// PostgreSQL's identifier limit in bytes; the hash is 8 hex digits.
constexpr std::size_t MaxName = 63;
constexpr std::size_t HashLength = 8;

// FNV-1a: enough to tell apart two long names that begin alike.
std::string Hash(const std::string& text)
{
    // Offset basis and prime of 32-bit FNV-1a.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    char hex[HashLength + 1];
    // Eight hex digits and the terminator fill the buffer exactly.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
    return hex;
}

std::string RunningTest()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        throw std::logic_error("a scratch schema is named after the running test: make it inside one");
    // For example, suite Pg and test Copies give "Pg_Copies".
    return std::string(test->test_suite_name()) + "_" + test->name();
}

} // namespace

TScratchSchema::TScratchSchema(TLetters letters, const std::string& tail) : FName(NameFor(RunningTest(), letters, tail))
{
}

TScratchSchema::~TScratchSchema()
{
    // Create never succeeded, so there is nothing to drop.
    if (!FServer)
        return;
    try {
        Run(*FServer, "drop schema if exists " + Quoted() + " cascade");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "could not drop the scratch schema " << FName << ": " << e.what();
    }
}

std::string TScratchSchema::NameFor(const std::string& test, TLetters letters, const std::string& tail)
{
    // The tail must leave room for at least one kept character, "_" and the hash: at most 63 − 8 −
    // 2 = 53 bytes.
    if (tail.size() > MaxName - HashLength - 2)
        throw std::invalid_argument("scratch schema tail too long: " + tail);
    std::string name;
    for (unsigned char c : test) {
        // The c < 0x80 check turns each byte of a non-ASCII character into "_" whatever the
        // locale; "_" itself is not alphanumeric and stays "_".
        const bool plain = std::isalnum(c) && c < 0x80;
        const char letter = static_cast<char>(letters == TLetters::Upper ? std::toupper(c) : std::tolower(c));
        name += plain ? letter : '_';
    }
    const std::size_t room = MaxName - tail.size();
    if (name.size() > room) {
        // The hash covers the whole test name and tail, so two names cut to the same prefix still
        // differ.
        std::string hash = Hash(test + tail);
        if (letters == TLetters::Upper)
            for (char& c : hash)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // For example, a 70-byte name with an empty tail: room is 63, 54 bytes are kept, and "_"
        // plus 8 hash digits make 63.
        name = name.substr(0, room - HashLength - 1) + "_" + hash;
    }
    return name + tail;
}

void TScratchSchema::Create(const testenv::PgServer& server)
{
    // Both statements go in one call; Quoted doubles any quote in the name.
    Run(server, "drop schema if exists " + Quoted() + " cascade; create schema " + Quoted());
    // Set only after the create succeeds, so a failed Create leaves nothing for the destructor to
    // drop.
    FServer = server;
}

std::string TScratchSchema::Quoted() const
{
    std::string quoted = "\"";
    for (char c : FName)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

// A connection of its own: the test's connections may be broken or in a
// failed transaction by the time the schema goes.
void TScratchSchema::Run(const testenv::PgServer& server, const std::string& sql) const
{
    auto c = NewTestConnection(server, "PostgreSQL", server.database);
    c->Connect();
    c->ExecSQL(sql);
}
