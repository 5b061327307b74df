/*
 * Builds TRegionalSettings from the C library's locale data without touching the global locale.
 * FromLocale opens a private locale_t and reads items through nl_langinfo_l: separators, AM/PM
 * strings, month and day names, and the short date layout. Each text is converted to UTF-8 by
 * TToUtf8, and the date order is derived from the layout. A function-local static holds the
 * process-wide copy: it is filled from the environment's locale on first use, and SetCurrent
 * overwrites it.
 */
#include "values/URegionalSettings.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <string_view>

namespace {

// Owns a locale_t so that every exit frees it.
struct TLocaleDeleter {
    void operator()(locale_t l) const { freelocale(l); }
};
using TLocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, TLocaleDeleter>;

struct TIconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};

// TToUtf8 returns 7-bit text without running iconv.
bool IsAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Locale data comes in the locale's own character set; everything in the
// program is UTF-8.
class TToUtf8 {
public:
    explicit TToUtf8(const char* codeset)
    {
        // With no codeset, or one that already names UTF-8, FCd stays empty and texts pass through
        // unchanged; the same happens when iconv cannot open the conversion.
        if (!codeset || SameCodeset(codeset, "UTF-8") || SameCodeset(codeset, "UTF8"))
            return;
        iconv_t cd = iconv_open("UTF-8", codeset);
        if (cd != reinterpret_cast<iconv_t>(-1))
            FCd.reset(cd);
    }

    std::string operator()(const char* text) const
    {
        std::string in = text ? text : "";
        if (!FCd || IsAscii(in))
            return in;
        // Each input character is at least one byte and becomes at most four UTF-8 bytes, so this
        // buffer cannot run out.
        std::string out(in.size() * 4, '\0');
        char* src = in.data();
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        // Resets the shift state left by the previous item, since one descriptor converts every
        // item.
        iconv(FCd.get(), nullptr, nullptr, nullptr, nullptr);
        // On failure the unconverted text is returned rather than a partial result.
        if (iconv(FCd.get(), &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
            return in;
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    static bool SameCodeset(const char* a, const char* b) { return strcasecmp(a, b) == 0; }
    std::unique_ptr<std::remove_pointer_t<iconv_t>, TIconvCloser> FCd;
};

// The order of day, month and year in a strftime date layout such as
// "%d.%m.%Y" or "%m/%d/%y".
TDateOrder DateOrderOf(std::string_view layout)
{
    // %D stands for %m/%d/%y and %F for %Y-%m-%d, so each fixes the order by itself.
    if (layout.find("%D") != std::string_view::npos)
        return TDateOrder::MDY;
    if (layout.find("%F") != std::string_view::npos)
        return TDateOrder::YMD;
    auto first = [&](std::initializer_list<const char*> codes) {
        std::size_t best = std::string_view::npos;
        for (const char* c : codes)
            best = std::min(best, layout.find(c));
        return best;
    };
    // Each part's position is that of its earliest code; "%d.%m.%Y" gives d=0, m=3, y=6 and so
    // DMY, while "%Y-%m-%d" puts y first and gives YMD.
    std::size_t d = first({"%d", "%e", "%-d"});
    std::size_t m = first({"%m", "%b", "%B", "%-m"});
    std::size_t y = first({"%y", "%Y", "%C", "%Ey", "%EY"});
    // A layout missing any part falls back to MDY, the same order a default object holds.
    if (d == std::string_view::npos || m == std::string_view::npos || y == std::string_view::npos)
        return TDateOrder::MDY;
    if (y < m && y < d)
        return TDateOrder::YMD;
    return d < m ? TDateOrder::DMY : TDateOrder::MDY;
}

TRegionalSettings& CurrentSlot()
{
    // Initialised once, on the first call of Current or SetCurrent; SetCurrent assigns to this
    // same object.
    static TRegionalSettings current = TRegionalSettings::FromLocale("");
    return current;
}

} // namespace

TRegionalSettings TRegionalSettings::FromLocale(const char* name)
{
    // A null name is treated as "", which reads the LC_* variables of the environment; if that
    // locale is not installed the "C" locale is tried, and failing that the default object is
    // returned.
    TLocaleHandle loc(newlocale(LC_ALL_MASK, name ? name : "", static_cast<locale_t>(nullptr)));
    if (!loc)
        loc.reset(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)));
    if (!loc)
        return TRegionalSettings();

    locale_t l = loc.get();
    // The codeset is read once, so every item is converted from the same character set.
    TToUtf8 utf8(nl_langinfo_l(CODESET, l));
    auto item = [&](nl_item i) { return utf8(nl_langinfo_l(i, l)); };

    TRegionalSettings r;
    // An empty radix keeps the "." default, while the thousands separator is copied even when
    // empty, as it is in the "C" locale.
    if (std::string radix = item(RADIXCHAR); !radix.empty())
        r.DecimalSeparator = std::move(radix);
    r.ThousandSeparator = item(THOUSEP);
    r.TimeAMString = item(AM_STR);
    r.TimePMString = item(PM_STR);
    static constexpr nl_item abMon[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                          ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    static constexpr nl_item mon[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                        MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static constexpr nl_item abDay[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    static constexpr nl_item day[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    // Index 0 is January; the day arrays begin at Sunday, as ABDAY_1 and DAY_1 do.
    for (int i = 0; i < 12; ++i) {
        r.ShortMonthNames[i] = item(abMon[i]);
        r.LongMonthNames[i] = item(mon[i]);
    }
    for (int i = 0; i < 7; ++i) {
        r.ShortDayNames[i] = item(abDay[i]);
        r.LongDayNames[i] = item(day[i]);
    }
    // D_FMT is the short date layout, "%m/%d/%y" in the "C" locale, which yields MDY.
    r.DateOrder = DateOrderOf(item(D_FMT));
    return r;
}

const TRegionalSettings& TRegionalSettings::Current()
{
    return CurrentSlot();
}

void TRegionalSettings::SetCurrent(const TRegionalSettings& settings)
{
    CurrentSlot() = settings;
}
