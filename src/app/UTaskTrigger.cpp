/*
 * Converts between the wizard's trigger kinds and a task's cron schedule. ApplyTo writes the five
 * fields, and OnlyInYear for a one-off run. Of reads them back and gives a simple kind only when
 * every field has exactly the shape ApplyTo writes. Describe turns a trigger into a sentence.
 */
#include "app/UTaskTrigger.h"

#include "util/UStrUtils.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

constexpr const char* WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A field that is one plain number within [low, high].
bool Plain(const std::string& field, int low, int high, int& value)
{
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto n = TryStrToInt(field);
    if (!n || *n < low || *n > high)
        return false;
    value = static_cast<int>(*n);
    return true;
}

} // namespace

void TTaskTrigger::ApplyTo(TScheduledTask& task) const
{
    // Example: Hour 2, Minute 30 and Weekly with Weekday 1 give "30 2 * * 1". Once on day 1 of
    // month 1 gives "30 2 1 1 *", with OnlyInYear set to Year.
    const std::string time = std::to_string(Minute) + " " + std::to_string(Hour) + " ";
    // Reset first, so that only the Once kind leaves a year on the task.
    task.OnlyInYear = 0;
    switch (Kind) {
    case TKind::Once:
        task.Schedule = time + std::to_string(Day) + " " + std::to_string(Month) + " *";
        task.OnlyInYear = Year;
        break;
    case TKind::Daily:
        task.Schedule = time + "* * *";
        break;
    case TKind::Weekly:
        task.Schedule = time + "* * " + std::to_string(Weekday);
        break;
    case TKind::Monthly:
        task.Schedule = time + std::to_string(Day) + " * *";
        break;
    case TKind::Expression:
        // Hand-written text is stored as typed apart from its trimmed ends; nothing here checks
        // it.
        task.Schedule = Trim(Expression);
        break;
    }
}

TTaskTrigger TTaskTrigger::Of(const TScheduledTask& task)
{
    TTaskTrigger trigger;
    // Starts as Expression holding the whole text, which is the answer for every shape not matched
    // below.
    trigger.Kind = TKind::Expression;
    trigger.Expression = task.Schedule;
    std::vector<std::string> f;
    std::istringstream in(task.Schedule);
    // Splitting on any whitespace means runs of spaces or tabs still give five fields.
    for (std::string part; in >> part;)
        f.push_back(part);
    // Plain may fill Minute before Hour fails; filling a separate object keeps such partial values
    // out of the Expression result.
    TTaskTrigger simple;
    if (f.size() != 5 || !Plain(f[0], 0, 59, simple.Minute) || !Plain(f[1], 0, 23, simple.Hour))
        return trigger;
    // A year marks a one-off task whatever its fields. If it lacks a fixed day and month, or its
    // weekday is not "*", it stays an Expression.
    if (task.OnlyInYear != 0) {
        if (!Plain(f[2], 1, 31, simple.Day) || !Plain(f[3], 1, 12, simple.Month) || f[4] != "*")
            return trigger;
        simple.Kind = TKind::Once;
        simple.Year = task.OnlyInYear;
    } else if (f[2] == "*" && f[3] == "*" && f[4] == "*") {
        simple.Kind = TKind::Daily;
    } else if (f[2] == "*" && f[3] == "*" && Plain(f[4], 0, 6, simple.Weekday)) {
        simple.Kind = TKind::Weekly;
    } else if (f[3] == "*" && f[4] == "*" && Plain(f[2], 1, 31, simple.Day)) {
        simple.Kind = TKind::Monthly;
    } else {
        return trigger;
    }
    // The simple trigger also carries the stored text as its Expression.
    simple.Expression = task.Schedule;
    return simple;
}

std::string TTaskTrigger::Describe() const
{
    const std::string at = "At " + TwoDigits(Hour) + ":" + TwoDigits(Minute);
    switch (Kind) {
    case TKind::Once:
        return at + " on " + std::to_string(Year) + "-" + TwoDigits(Month) + "-" + TwoDigits(Day);
    case TKind::Daily:
        return at + " every day";
    case TKind::Weekly:
        // Weekday 7 wraps to index 0, Sunday.
        return at + " every " + WeekdayNames[Weekday % 7];
    case TKind::Monthly:
        return at + " on day " + std::to_string(Day) + " of every month";
    case TKind::Expression:
        break;
    }
    // Reached for Expression: the trimmed text, in quotes.
    return "Cron schedule \"" + Trim(Expression) + "\"";
}
