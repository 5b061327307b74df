/*
 * Holds the state of the scripted server that the test client library's entry points read from and
 * report into. That state is results matched by statement text, one-shot call failures, statement
 * refusals, a call log with counts per call name, a balance of allocated handles, the largest
 * piece handed out, and a record of which thread is inside a call on each handle. Tests write the
 * script and read the log through the single instance. The entry points call TakeFailure, Log,
 * Allocated/Freed, PieceHanded and Enter/Leave while they run, and those paths take FLock.
 */
#include "UOciScript.h"

#include <algorithm>
#include <cstring>

std::string DateTimeCell(const TOciScriptDateTime& value)
{
    std::string cell(sizeof value, '\0');
    std::memcpy(cell.data(), &value, sizeof value);
    return cell;
}

TOciScriptDateTime DateTimeFromCell(std::string_view cell)
{
    TOciScriptDateTime value;
    // A cell shorter than the struct fills only its leading bytes, and the remaining bytes keep
    // the default-constructed values.
    std::memcpy(&value, cell.data(), std::min(cell.size(), sizeof value));
    return value;
}

// Example "-123.45": the sign is dropped, whole "123" is padded to "0123" and fraction "45" stays,
// so digits are "012345" with exponent 1. The first byte is ~194 & 0xFF = 61, and the pairs 01,
// 23, 45 become 100, 78, 56. A trailing 102 follows because the number is negative and short.
std::string NumberCell(std::string text)
{
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point), fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.size() % 2)
        whole = "0" + whole;
    if (fraction.size() % 2)
        fraction += "0";
    std::string digits = whole + fraction;
    // Each pair of whole digits is one base-100 digit, so the exponent counts pairs above the
    // units pair; every leading "00" pair removed below lowers it by one.
    int exponent = static_cast<int>(whole.size() / 2) - 1;
    while (digits.size() >= 2 && digits.compare(0, 2, "00") == 0) {
        digits.erase(0, 2);
        --exponent;
    }
    while (digits.size() >= 2 && digits.compare(digits.size() - 2, 2, "00") == 0)
        digits.erase(digits.size() - 2);
    // Zero in any spelling ("0", "0.00") loses every pair and becomes the single byte 0x80.
    if (digits.empty())
        return std::string(1, '\x80');
    std::string cell(1, static_cast<char>(negative ? ~(193 + exponent) & 0xFF : 193 + exponent));
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int pair = std::stoi(digits.substr(i, 2));
        cell += static_cast<char>(negative ? 101 - pair : pair + 1);
    }
    // Only a negative number shorter than 21 bytes gets the 102 end byte.
    if (negative && cell.size() < 21)
        cell += static_cast<char>(102);
    return cell;
}

TOciScript& TOciScript::Instance()
{
    // A function-local static is built once, thread-safely, on first use, so the test and the
    // library share one script.
    static TOciScript script;
    return script;
}

// FOutstanding and FInUse are not cleared, so the handle balance and the per-handle thread records
// carry across tests.
void TOciScript::Reset()
{
    FResults.clear();
    FFailures.clear();
    FRefusals.clear();
    FOverlaps = 0;
    FCalls.clear();
    FCallCounts.clear();
    FLogging = true;
    FFetchDelay = std::chrono::microseconds{0};
    FLargestPiece = 0;
}

void TOciScript::AddResult(TOciScriptResult result)
{
    FResults.push_back(std::move(result));
}

void TOciScript::FailCall(std::string name, int skip, int code, std::string text)
{
    FFailures.push_back({std::move(name), skip, {code, std::move(text)}});
}

void TOciScript::RefuseStatements(std::string part, int code, std::string text)
{
    FRefusals.push_back({std::move(part), {code, std::move(text)}});
}

std::optional<TOciScript::TFailure> TOciScript::Refusal(std::string_view sql) const
{
    // The first refusal whose part occurs anywhere in the text wins; an empty part would refuse
    // every statement.
    for (const TRefusal& r : FRefusals)
        if (sql.find(r.Part) != std::string_view::npos)
            return r.Failure;
    return std::nullopt;
}

std::vector<std::string> TOciScript::Calls(std::string_view name) const
{
    std::vector<std::string> result;
    // Only a whole call name matches: "OCIStmtFetch" does not pick up "OCIStmtFetch2 nrows=100".
    for (const std::string& c : FCalls)
        if (c.compare(0, name.size(), name) == 0 && (c.size() == name.size() || c[name.size()] == ' '))
            result.push_back(c);
    return result;
}

const TOciScriptResult* TOciScript::FindResult(std::string_view sql) const
{
    // Results are tried in the order they were added and the first prefix match wins, so an empty
    // SqlStart answers every query not claimed earlier.
    for (const TOciScriptResult& r : FResults)
        if (sql.substr(0, r.SqlStart.size()) == r.SqlStart)
            return &r;
    return nullptr;
}

std::optional<TOciScript::TFailure> TOciScript::TakeFailure(std::string_view name)
{
    const std::lock_guard lock(FLock);
    // Only the first pending failure of a name is looked at, so a second FailCall of the same name
    // waits until the first has fired.
    auto it = std::find_if(FFailures.begin(), FFailures.end(), [&](const TPending& p) { return p.Name == name; });
    if (it == FFailures.end())
        return std::nullopt;
    // Post-decrement: with skip 2, the first two calls return nothing (skip goes to 1, then 0),
    // and the third fires and removes the entry.
    if (it->Skip-- > 0)
        return std::nullopt;
    TFailure failure = std::move(it->Failure);
    FFailures.erase(it);
    return failure;
}

void TOciScript::Log(std::string line)
{
    const std::lock_guard lock(FLock);
    // The count key is the text before the first blank, or the whole line when there is none; it
    // is counted even while logging is off.
    ++FCallCounts[line.substr(0, line.find(' '))];
    if (FLogging)
        FCalls.push_back(std::move(line));
}

std::size_t TOciScript::CallCount(const std::string& name)
{
    const std::lock_guard lock(FLock);
    auto it = FCallCounts.find(name);
    return it == FCallCounts.end() ? 0 : it->second;
}

void TOciScript::Allocated()
{
    const std::lock_guard lock(FLock);
    ++FOutstanding;
}

void TOciScript::Freed()
{
    const std::lock_guard lock(FLock);
    --FOutstanding;
}

void TOciScript::PieceHanded(std::size_t size)
{
    const std::lock_guard lock(FLock);
    FLargestPiece = std::max(FLargestPiece, size);
}

void TOciScript::Enter(const void* svcctx, const void* error)
{
    const std::lock_guard lock(FLock);
    Use(svcctx, 1);
    Use(error, 1);
}

void TOciScript::Leave(const void* svcctx, const void* error)
{
    const std::lock_guard lock(FLock);
    Use(svcctx, -1);
    Use(error, -1);
}

void TOciScript::Use(const void* handle, int step)
{
    if (!handle)
        return;
    auto& [thread, depth] = FInUse[handle];
    // An entry by another thread while depth is above zero is an overlap; the same thread entering
    // again only nests deeper.
    if (step > 0 && depth > 0 && thread != std::this_thread::get_id())
        ++FOverlaps;
    // The owning thread is recorded only on the first entry, so after an overlap the first thread
    // stays the recorded one.
    if (step > 0 && depth == 0)
        thread = std::this_thread::get_id();
    // Clamping at zero keeps a Leave without a matching Enter from driving the depth negative.
    depth = std::max(0, depth + step);
}
