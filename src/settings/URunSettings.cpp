/*
 * Reads the "DBImport" section and Oracle's "FetchRows" into one TRunSettings, refusing any value
 * outside its accepted ones with an ETabrelayError naming the section, key, value and what is
 * accepted. Each key is read through ValueOf, so an absent key, an empty key and a missing config
 * all keep the default.
 */
#include "settings/URunSettings.h"

#include "settings/UIniFile.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <cstdint>

namespace {

constexpr const char* Section = "DBImport";

// The key's trimmed value; empty when the key is absent.
std::string ValueOf(const TIniFile* config, const char* key)
{
    return config ? Trim(config->ReadString(Section, key, "")) : std::string();
}

[[noreturn]] void Refuse(const char* key, const std::string& value, const std::string& accepted)
{
    throw ETabrelayError(std::string("config.ini [") + Section + "] " + key + "=" + value + " is not " + accepted);
}

// A whole number from `low` to `high`, or the default when empty.
int NumberOf(const TIniFile* config, const char* key, int low, int high, int def, const char* what)
{
    // For example, BatchRows "0" or "abc" is refused; "500" gives 500.
    const std::string value = ValueOf(config, key);
    if (value.empty())
        return def;
    // The range check runs on the 64-bit value, so a number too large for int is refused rather
    // than wrapped.
    const std::optional<std::int64_t> n = TryStrToInt(value);
    if (!n || *n < low || *n > high)
        Refuse(key, value,
               std::string(what) + ": use a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(*n);
}

bool SwitchOf(const TIniFile* config, const char* key, bool def)
{
    const std::string value = ValueOf(config, key);
    if (value.empty())
        return def;
    // Only exactly "1" or "0"; "yes" or "true" is refused.
    if (value == "1" || value == "0")
        return value == "1";
    Refuse(key, value, "a switch: use 1 (on) or 0 (off)");
}

} // namespace

TRunSettings TRunSettings::Read(const TIniFile* config)
{
    TRunSettings s;
    // Compared lower-cased, so "Batch" and "ONE_BY_ONE" are accepted; the message re-reads the key
    // to show the text as written.
    const std::string method = LowerCase(ValueOf(config, "WriteMethod"));
    if (method == "one_by_one")
        s.WriteMethod = TWriteMethod::OneByOne;
    else if (!method.empty() && method != "batch")
        Refuse("WriteMethod", ValueOf(config, "WriteMethod"), "a write method: use \"batch\" or \"one_by_one\"");
    s.BatchRows = NumberOf(config, "BatchRows", 1, MaxBatchRows, DefaultBatchRows, "a number of rows");
    const std::string commit = LowerCase(ValueOf(config, "Commit"));
    if (commit == "batch")
        s.Commit = TCommit::Batch;
    else if (!commit.empty() && commit != "unit")
        Refuse("Commit", ValueOf(config, "Commit"), "a commit mode: use \"unit\" or \"batch\"");
    s.SourceSnapshot = SwitchOf(config, "SourceSnapshot", true);
    s.NullWords = SwitchOf(config, "NullWords", false);
    s.DefaultFieldType = ValueOf(config, "DefaultFieldType");
    s.ParallelUnits = NumberOf(config, "ParallelUnits", 1, MaxParallelUnits, 1, "a number of units");
    // Out-of-range numbers fall back to 0 instead of being refused: 70000 or -5 both give 0.
    const std::int64_t rows = config ? config->ReadInteger("Oracle", "FetchRows", 0) : 0;
    s.OracleFetchRows = rows >= 1 && rows <= 65535 ? static_cast<int>(rows) : 0;
    return s;
}

const char* TRunSettings::NameOf(TWriteMethod method)
{
    return method == TWriteMethod::Batch ? "batch" : "one_by_one";
}

std::optional<int> TRunSettings::ParallelUnitsOf(const std::string& text)
{
    // Used for the command line's "parallel=": " 8 " gives 8, while "0" or "65" gives nothing.
    const std::optional<std::int64_t> n = TryStrToInt(Trim(text));
    if (!n || *n < 1 || *n > MaxParallelUnits)
        return std::nullopt;
    return static_cast<int>(*n);
}
