#pragma once

#include "values/URegionalSettings.h"

// Two regional settings built directly, so that tests do not depend on the
// locales a machine has installed.

// "." decimal, "," grouping, English names.
inline TRegionalSettings DotSettings()
{
    TRegionalSettings s;
    s.DecimalSeparator = ".";
    s.ThousandSeparator = ",";
    return s;
}

// "," decimal, "." grouping, German designators and month names.
inline TRegionalSettings CommaSettings()
{
    TRegionalSettings s;
    s.DecimalSeparator = ",";
    s.ThousandSeparator = ".";
    s.TimeAMString = "vorm.";
    s.TimePMString = "nachm.";
    s.ShortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    s.DateOrder = TDateOrder::DMY;
    return s;
}
