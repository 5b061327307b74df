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
    std::memcpy(&value, cell.data(), std::min(cell.size(), sizeof value));
    return value;
}

TOciScript& TOciScript::Instance()
{
    static TOciScript script;
    return script;
}

void TOciScript::Reset()
{
    FResults.clear();
    FFailures.clear();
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

std::vector<std::string> TOciScript::Calls(std::string_view name) const
{
    std::vector<std::string> result;
    for (const std::string& c : FCalls)
        if (c.compare(0, name.size(), name) == 0 && (c.size() == name.size() || c[name.size()] == ' '))
            result.push_back(c);
    return result;
}

const TOciScriptResult* TOciScript::FindResult(std::string_view sql) const
{
    for (const TOciScriptResult& r : FResults)
        if (sql.substr(0, r.SqlStart.size()) == r.SqlStart)
            return &r;
    return nullptr;
}

std::optional<TOciScript::TFailure> TOciScript::TakeFailure(std::string_view name)
{
    auto it = std::find_if(FFailures.begin(), FFailures.end(), [&](const TPending& p) { return p.Name == name; });
    if (it == FFailures.end())
        return std::nullopt;
    if (it->Skip-- > 0)
        return std::nullopt;
    TFailure failure = std::move(it->Failure);
    FFailures.erase(it);
    return failure;
}

void TOciScript::Log(std::string line)
{
    ++FCallCounts[line.substr(0, line.find(' '))];
    if (FLogging)
        FCalls.push_back(std::move(line));
}

std::size_t TOciScript::CallCount(const std::string& name) const
{
    auto it = FCallCounts.find(name);
    return it == FCallCounts.end() ? 0 : it->second;
}
