/*
 * Maps the user's regional AM/PM designators and month names to the English forms that date
 * templates read. The replace functions rewrite the first occurrence of each local word.
 * MonthOfName and MeridiemOf turn a single word into a number, trying local names first and
 * English forms second.
 */
#include "values/UDateLocaleTranslator.h"

#include "util/UStrUtils.h"

namespace {

// Without the emptiness check, an empty designator or month name would be found at position 0 of
// every value.
bool Contains(std::string_view value, const std::string& part)
{
    return !part.empty() && value.find(part) != std::string_view::npos;
}

void ReplaceFirst(std::string& value, const std::string& from, std::string_view to)
{
    if (from.empty())
        return;
    std::size_t pos = value.find(from);
    if (pos != std::string::npos)
        value.replace(pos, from.size(), to);
}

} // namespace

const std::array<std::string, 12>& TDateLocaleTranslator::EnglishMonthNames()
{
    static const std::array<std::string, 12> names{"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};
    return names;
}

TDateLocaleTranslator::TDateLocaleTranslator(const TRegionalSettings& settings)
    : FAm(settings.TimeAMString), FPm(settings.TimePMString), FLocalMonths(settings.ShortMonthNames),
      FLocalLongMonths(settings.LongMonthNames)
{
}

bool TDateLocaleTranslator::HasLocalAmPm(std::string_view value) const
{
    return Contains(value, FAm) || Contains(value, FPm);
}

std::string TDateLocaleTranslator::ReplaceLocalAmPm(std::string_view value) const
{
    std::string r(value);
    ReplaceFirst(r, FAm, "AM");
    ReplaceFirst(r, FPm, "PM");
    return r;
}

bool TDateLocaleTranslator::HasLocalMonthName(std::string_view value) const
{
    for (const std::string& name : FLocalMonths)
        if (Contains(value, name))
            return true;
    return false;
}

std::string TDateLocaleTranslator::ReplaceLocalMonthNames(std::string_view value) const
{
    std::string r(value);
    for (std::size_t m = 0; m < 12; ++m)
        ReplaceFirst(r, FLocalMonths[m], EnglishMonthNames()[m]);
    return r;
}

int TDateLocaleTranslator::MonthOfName(std::string_view word) const
{
    // Trailing dots are dropped first, so "Jan." and "sept." are looked up as "Jan" and "sept".
    while (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    if (word.empty())
        return 0;
    for (int m = 0; m < 12; ++m)
        if (SameText(word, FLocalMonths[static_cast<std::size_t>(m)]) ||
            SameText(word, FLocalLongMonths[static_cast<std::size_t>(m)]))
            return m + 1;
    // English names match as a prefix of the word: "Sept" starts with "sep" and gives 9, while a
    // word shorter than three letters matches none.
    for (int m = 0; m < 12; ++m)
        if (StartsText(EnglishMonthNames()[static_cast<std::size_t>(m)], word))
            return m + 1;
    return 0;
}

int TDateLocaleTranslator::MeridiemOf(std::string_view text) const
{
    if (text.empty())
        return 0;
    if (SameText(text, FAm) && !FAm.empty())
        return 1;
    if (SameText(text, FPm) && !FPm.empty())
        return 2;
    // After the local checks, dots are stripped so "p.m." compares as "pm" and gives 2.
    std::string bare;
    for (char c : text)
        if (c != '.')
            bare += c;
    if (SameText(bare, "AM"))
        return 1;
    if (SameText(bare, "PM"))
        return 2;
    return -1;
}
