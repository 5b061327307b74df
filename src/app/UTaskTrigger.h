#pragma once

#include "app/UScheduledTask.h"

#include <string>

// When a task runs, as the new-task wizard offers it: once, daily, weekly or
// monthly at a time of day, or a cron schedule written by hand.
class TTaskTrigger {
public:
    enum class TKind { Once, Daily, Weekly, Monthly, Expression };

    TKind Kind = TKind::Daily;
    int Hour = 0;
    int Minute = 0;
    // Once: the date of the run. Monthly: Day is the day of the month.
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    // Weekly: 0 is Sunday.
    int Weekday = 1;
    // Expression: the five cron fields.
    std::string Expression;

    // Sets the task's Schedule and OnlyInYear.
    void ApplyTo(TScheduledTask& task) const;
    // The trigger the task's schedule was made from; a schedule of no
    // simpler kind is an Expression.
    static TTaskTrigger Of(const TScheduledTask& task);
    // "At 02:30 every day", "At 02:30 every Monday", ...
    std::string Describe() const;
};
