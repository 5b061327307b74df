// Wraps PCRE2's 8-bit API around one compiled pattern. The constructor compiles the pattern with
// UTF checking and optional caseless mode, JIT-compiles it and records its capture count. Match
// runs the code against a subject and writes the offsets into a TMatchData owned by the caller.
// Match also sets that block's FCount, which tells Begin and End how many groups the last match
// filled. The define must precede pcre2.h so that the 8-bit names are selected.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "values/URegex.h"

#include "util/UExceptions.h"

#include <pcre2.h>

void TRegex::TDeleter::operator()(pcre2_code* p) const
{
    pcre2_code_free(p);
}

void TRegex::TMatchData::TDeleter::operator()(pcre2_match_data* p) const
{
    pcre2_match_data_free(p);
}

// Sized for MaxGroups plus group 0, the whole match, so every pattern the constructor accepts fits
// in one block.
TRegex::TMatchData::TMatchData() : FData(pcre2_match_data_create(MaxGroups + 1, nullptr))
{
    if (!FData)
        throw ETabrelayError("Out of memory for a regular expression match");
}

std::size_t TRegex::TMatchData::Begin(int group) const
{
    // FCount is zero before any match and after a failed one, so every group then reads as npos.
    if (group < 0 || group >= FCount)
        return std::string_view::npos;
    // Group i starts at ovector slot 2i and ends at slot 2i+1, so group 1 uses slots 2 and 3;
    // PCRE2_UNSET marks a group that took no part.
    PCRE2_SIZE v = pcre2_get_ovector_pointer(FData.get())[2 * group];
    return v == PCRE2_UNSET ? std::string_view::npos : static_cast<std::size_t>(v);
}

std::size_t TRegex::TMatchData::End(int group) const
{
    if (group < 0 || group >= FCount)
        return std::string_view::npos;
    PCRE2_SIZE v = pcre2_get_ovector_pointer(FData.get())[2 * group + 1];
    return v == PCRE2_UNSET ? std::string_view::npos : static_cast<std::size_t>(v);
}

TRegex::TRegex(std::string_view pattern, unsigned options) : FPattern(pattern)
{
    // PCRE2_MATCH_INVALID_UTF makes invalid UTF-8 in a subject simply fail to match instead of
    // returning an error.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & roCaseless)
        flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    FCode.reset(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FPattern.data()), FPattern.size(), flags, &error, &offset, nullptr));
    if (!FCode) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        // offset is the position in the pattern where compilation stopped.
        throw ETabrelayError("Invalid regular expression \"" + FPattern + "\" at " + std::to_string(offset) + ": " +
                             reinterpret_cast<const char*>(message));
    }
    // Without JIT support matching still works, only slower.
    pcre2_jit_compile(FCode.get(), PCRE2_JIT_COMPLETE);
    uint32_t groups = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
    FGroupCount = static_cast<int>(groups);
    // Rejecting larger patterns here keeps any TMatchData big enough for every pattern it is used
    // with.
    if (FGroupCount > TMatchData::MaxGroups)
        throw ETabrelayError("Too many groups in regular expression \"" + FPattern + "\"");
}

bool TRegex::Match(std::string_view subject, TMatchData& match) const
{
    // An empty view may have no storage; PCRE2 wants a pointer all the same.
    const char* text = subject.data() ? subject.data() : "";
    int rc =
        pcre2_match(FCode.get(), reinterpret_cast<PCRE2_SPTR>(text), subject.size(), 0, 0, match.FData.get(), nullptr);
    // A positive rc counts the filled pairs, but FCount covers every group of the pattern, so
    // trailing groups that did not take part still read as npos through PCRE2_UNSET.
    match.FCount = rc > 0 ? FGroupCount + 1 : 0;
    return rc > 0;
}
