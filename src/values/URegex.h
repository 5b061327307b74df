#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// PCRE2 owns its compiled patterns and match blocks through C handles; these
// keep them in RAII wrappers. A pattern is compiled once (with JIT where the
// library has it) and matched many times; match blocks belong to the caller,
// so one compiled pattern can be shared.
struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

class TRegex {
public:
    // Where the groups of the last match lie; reusable across matches and
    // patterns with up to MaxGroups capturing groups.
    class TMatchData {
    public:
        static constexpr int MaxGroups = 31;
        TMatchData();
        // Start and end offsets of group i of the last match, or npos when
        // the group took no part in it.
        std::size_t Begin(int group) const;
        std::size_t End(int group) const;
        bool Matched(int group) const { return Begin(group) != std::string_view::npos; }

    private:
        friend class TRegex;
        struct TDeleter {
            void operator()(pcre2_real_match_data_8* p) const;
        };
        std::unique_ptr<pcre2_real_match_data_8, TDeleter> FData;
        int FCount = 0;
    };

    // UTF-8 subjects; invalid byte sequences never match instead of failing.
    // \d, \s and \w stay ASCII, as the date patterns expect.
    enum TOptions : unsigned { roNone = 0, roCaseless = 1 };

    // Raises ETabrelayError with PCRE2's message for a bad pattern.
    explicit TRegex(std::string_view pattern, unsigned options = roNone);

    const std::string& Pattern() const { return FPattern; }
    int GroupCount() const { return FGroupCount; }

    bool Match(std::string_view subject, TMatchData& match) const;

private:
    struct TDeleter {
        void operator()(pcre2_real_code_8* p) const;
    };
    std::string FPattern;
    std::unique_ptr<pcre2_real_code_8, TDeleter> FCode;
    int FGroupCount = 0;
};
