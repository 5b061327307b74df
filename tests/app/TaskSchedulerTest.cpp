/*
 * Checks the cron side of task scheduling. TCronSchedule parses five cron fields and finds the
 * next minute they match, and TTaskTrigger turns a chosen kind of trigger into a schedule and
 * reads one back. TCronTaskScheduler writes, lists and removes marked entries in the user's table.
 * The scheduler tests hold a TStandInCrontab while they run and read what was written through its
 * Table(). Scripts to schedule are made by TBatchOptions. At and Text parse and print in UTC, so
 * the expected weekdays do not depend on the machine's zone.
 */
#include "app/UBatchOptions.h"
#include "app/UCronSchedule.h"
#include "app/UCronTaskScheduler.h"
#include "app/UTaskTrigger.h"
#include "support/ProgramRun.h"
#include "support/StandInCrontab.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Times of these tests are UTC, whatever the machine's zone.
class TUtc {
public:
    // FTz is built before this body runs, so tzset reads the TZ value it holds.
    TUtc() { ::tzset(); }
    ~TUtc() { ::tzset(); }

private:
    TScopedEnv FTz{"TZ", "UTC"};
};

// Parses "YYYY-MM-DD HH:MM" and converts it with timegm, which takes the fields as UTC whatever TZ
// says; seconds stay zero from the value-initialised tm.
std::time_t At(const char* text)
{
    std::tm t{};
    strptime(text, "%Y-%m-%d %H:%M", &t);
    return timegm(&t);
}

// Prints the UTC minute followed by a weekday, such as "02:30 Mon" after the date, so each
// expectation also checks the weekday; an empty optional, a schedule that never comes, prints
// "never". The 20 characters fit the 32-byte buffer.
std::string Text(std::optional<std::time_t> time)
{
    if (!time)
        return "never";
    std::tm t{};
    gmtime_r(&*time, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %a", &t);
    return text;
}

// A script of the batch dialog's form whose log file goes to `logFile`.
std::string WriteScript(const TTempDir& dir, const std::string& name, const std::string& logFile)
{
    // The executable is /bin/true, so the script can run and exit without any work; the caller
    // picks the log file, which lets a test give one whose folder is missing. CreateBatchFile
    // writes the script at BatchFile, and that path is returned as the program to schedule.
    TBatchOptions options;
    options.Executable = "/bin/true";
    options.SessionFile = dir.File("s.uld");
    options.LogFile = logFile;
    options.BatchFile = dir.File(name);
    options.CreateBatchFile();
    return options.BatchFile;
}

TScheduledTask Task(const std::string& name, const std::string& schedule, const std::string& program)
{
    TScheduledTask task;
    task.Name = name;
    task.Schedule = schedule;
    task.Program = program;
    return task;
}

// The user's own lines, which every change must keep byte for byte.
const std::string UserTable = "# m h dom mon dow command\n"
                              "MAILTO=\"\"\n"
                              "*/5 * * * * /usr/bin/backup --at '%H:%M'\n"
                              "\n"
                              "0 3 * * 0\tfind /tmp -mtime +7 -delete\n";

} // namespace

TEST(CronSchedule, NextRunFollowsCronRules)
{
    TUtc utc;
    struct Case {
        const char* Fields;
        const char* After;
        const char* Next;
    } cases[] = {
        {"30 2 * * *", "2026-12-13 11:00", "2026-12-14 02:30 Mon"},
        {"30 2 * * *", "2026-12-13 02:29", "2026-12-13 02:30 Sun"},
        // The minute itself is past: the next one.
        {"30 2 * * *", "2026-12-13 02:30", "2026-12-14 02:30 Mon"},
        {"*/15 * * * *", "2026-12-13 10:07", "2026-12-13 10:15 Sun"},
        {"5/20 * * * *", "2026-12-13 10:26", "2026-12-13 10:45 Sun"},
        {"0 9 * * 1-5", "2026-12-12 10:00", "2026-12-14 09:00 Mon"},
        {"0 0 1,15 * *", "2026-12-02 00:00", "2026-12-15 00:00 Tue"},
        {"0 0 1 * *", "2026-12-02 00:00", "2027-01-01 00:00 Fri"},
        // Both day fields restricted: either one is enough.
        {"0 12 13 * 5", "2026-12-13 13:00", "2026-12-18 12:00 Fri"},
        // 7 is Sunday too.
        {"0 0 * * 7", "2026-12-13 00:00", "2026-12-20 00:00 Sun"},
        {"0 0 29 2 *", "2026-03-01 00:00", "2028-02-29 00:00 Tue"},
        {"0 0 30 2 *", "2026-03-01 00:00", "never"},
    };
    // For "5/20 * * * *" the minutes are 5, 25 and 45, so after 10:26 the next run is 10:45; "0 0
    // 30 2 *" matches no real day, NextRun yields nothing and Text prints "never", while "0 0 29 2
    // *" waits for the next leap year.
    for (const Case& c : cases)
        EXPECT_EQ(Text(TCronSchedule(c.Fields).NextRun(At(c.After))), c.Next) << c.Fields << " after " << c.After;
}

TEST(CronSchedule, RefusesWhatCronWouldNotRun)
{
    // Each string breaks one rule: a value out of range (minute 60, hour 24, day 0, month 13,
    // weekday 8, although 7 is accepted), four or six fields, a descending range, a letter, a zero
    // step, an empty list item or a negative number.
    for (const char* fields : {"60 * * * *", "* 24 * * *", "* * 0 * *", "* * * 13 *", "* * * * 8", "* * * *",
                               "* * * * * *", "5-1 * * * *", "a * * * *", "*/0 * * * *", "1,,2 * * * *", "-1 * * * *"})
        EXPECT_THROW(TCronSchedule{fields}, EConvertError) << fields;
}

TEST(TaskTrigger, EachKindMakesAScheduleThatReadsBackAsTheSameKind)
{
    using K = TTaskTrigger::TKind;
    struct Case {
        const char* Schedule;
        const char* Description;
        K Kind;
        int OnlyInYear;
    } cases[] = {
        {"5 2 14 12 *", "At 02:05 on 2027-12-14", K::Once, 2027},
        {"5 2 * * *", "At 02:05 every day", K::Daily, 0},
        {"5 2 * * 3", "At 02:05 every Wednesday", K::Weekly, 0},
        {"5 2 14 * *", "At 02:05 on day 14 of every month", K::Monthly, 0},
        {"*/10 8-18 * * 1-5", "Cron schedule \"*/10 8-18 * * 1-5\"", K::Expression, 0},
    };
    // Every trigger field is filled for every kind, so the expected schedules show that each kind
    // reads only its own fields. Only Once sets OnlyInYear, to the trigger's year, because five
    // cron fields hold no year.
    for (const Case& c : cases) {
        TTaskTrigger trigger;
        trigger.Kind = c.Kind;
        trigger.Hour = 2;
        trigger.Minute = 5;
        trigger.Year = 2027;
        trigger.Month = 12;
        trigger.Day = 14;
        trigger.Weekday = 3;
        // The surrounding spaces are dropped, as the Expression case's schedule shows.
        trigger.Expression = " */10 8-18 * * 1-5 ";
        TScheduledTask task;
        trigger.ApplyTo(task);
        EXPECT_EQ(task.Schedule, c.Schedule);
        EXPECT_EQ(task.OnlyInYear, c.OnlyInYear);
        // Reading the task back must find the kind that was set, so each kind's schedule has a
        // shape Of recognises.
        const TTaskTrigger back = TTaskTrigger::Of(task);
        EXPECT_EQ(back.Kind, c.Kind) << c.Schedule;
        EXPECT_EQ(back.Describe(), c.Description);
    }
    // A hand-written schedule of a simple shape still reads as that shape.
    EXPECT_EQ(TTaskTrigger::Of(Task("t", "0 23 * * 0", "/x")).Describe(), "At 23:00 every Sunday");
    // A restricted month fits none of the simple shapes, so the schedule reads back as Expression.
    EXPECT_EQ(TTaskTrigger::Of(Task("t", "0 23 * 1 0", "/x")).Kind, K::Expression);
}

TEST(CronTaskScheduler, AddsOneMarkedEntryAndKeepsEveryOtherLine)
{
    TTempDir dir;
    TStandInCrontab crontab;
    crontab.SetTable(UserTable);
    // The script name holds a space and an apostrophe, so the command in the entry must be
    // shell-quoted.
    const std::string script = WriteScript(dir, "it's nightly.sh", dir.File("nightly.log"));
    TCronTaskScheduler scheduler;
    EXPECT_TRUE(scheduler.Tasks().empty());

    scheduler.Save(Task("Nightly orders", "30 2 * * *", script));
    // The entry is two lines appended after the user's lines: a marker comment carrying the task
    // name, then the five fields and the quoted script path.
    EXPECT_EQ(crontab.Table(), UserTable + "# Tabrelay task: Nightly orders\n30 2 * * * " + ShellQuote(script) + "\n");
    std::vector<TScheduledTask> tasks = scheduler.Tasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Name, "Nightly orders");
    EXPECT_EQ(tasks[0].Schedule, "30 2 * * *");
    EXPECT_EQ(tasks[0].Program, script);
    EXPECT_EQ(tasks[0].OnlyInYear, 0);
    // The scheduler fills in Creator itself; the task passed to Save left it empty.
    EXPECT_FALSE(tasks[0].Creator.empty());

    // Saving under the same name replaces the task; another name adds one.
    TScheduledTask once = Task("Nightly orders", "0 4 1 6 *", script);
    // OnlyInYear must come back from the saved entry even though the five fields have no year.
    once.OnlyInYear = 2099;
    scheduler.Save(once);
    scheduler.Save(Task("Second", "0 1 * * *", script));
    tasks = scheduler.Tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].Name, "Nightly orders");
    EXPECT_EQ(tasks[0].Schedule, "0 4 1 6 *");
    EXPECT_EQ(tasks[0].OnlyInYear, 2099);
    EXPECT_EQ(tasks[0].Program, script);
    EXPECT_EQ(tasks[1].Name, "Second");

    scheduler.Remove("Nightly orders");
    // Removing a name that has no entry is no error and changes nothing; after both real removals
    // the table equals the user's lines byte for byte.
    scheduler.Remove("Not there");
    scheduler.Remove("Second");
    EXPECT_EQ(crontab.Table(), UserTable);
}

TEST(CronTaskScheduler, StartsAUsersFirstTableAndLeavesItEmpty)
{
    TTempDir dir;
    TStandInCrontab crontab;
    TCronTaskScheduler scheduler;
    EXPECT_TRUE(scheduler.Tasks().empty());
    scheduler.Save(Task("t", "0 1 * * *", WriteScript(dir, "t.sh", dir.File("t.log"))));
    EXPECT_EQ(scheduler.Tasks().size(), 1u);
    scheduler.Remove("t");
    // Once the last task is gone, the table reads back as an empty string.
    EXPECT_EQ(crontab.Table(), "");
    // A table whose last line lacks its line feed gets one before our entry.
    crontab.SetTable("0 0 * * * /bin/true");
    scheduler.Save(Task("t", "0 1 * * *", WriteScript(dir, "t.sh", dir.File("t.log"))));
    // Only the start is compared, because the entry after the marker holds a path inside the
    // temporary folder.
    EXPECT_TRUE(crontab.Table().starts_with("0 0 * * * /bin/true\n# Tabrelay task: t\n"));
}

TEST(CronTaskScheduler, RefusesATaskThatCouldNotRunUnattendedAndWritesNothing)
{
    TTempDir dir;
    TStandInCrontab crontab;
    crontab.SetTable(UserTable);
    const std::string script = WriteScript(dir, "ok.sh", dir.File("ok.log"));
    const std::string notExecutable = dir.File("plain.sh");
    WriteWholeFile(notExecutable, "#!/bin/sh\n");
    // A working script whose file name holds "%", refused by its path alone.
    const std::string percent = WriteScript(dir, "50%.sh", dir.File("ok.log"));
    // The script names a log file in a folder that was never created.
    const std::string lostLog = WriteScript(dir, "lost.sh", dir.File("missing folder/run.log"));
    struct Case {
        TScheduledTask Task;
        std::string Message;
    } cases[] = {
        {Task("", "0 1 * * *", script), "Please enter a task name (one line)."},
        {Task("two\nlines", "0 1 * * *", script), "Please enter a task name (one line)."},
        {Task("t", "0 1 * * *", "ok.sh"), "The program of a scheduled task must be given by its absolute path."},
        {Task("t", "0 1 * * *", dir.File("none.sh")),
         "The program \"" + dir.File("none.sh") + "\" is not an executable file."},
        {Task("t", "0 1 * * *", notExecutable), "The program \"" + notExecutable + "\" is not an executable file."},
        {Task("t", "0 1 * * *", percent), "The path of a scheduled program may not hold \"%\" or control characters."},
        {Task("t", "0 0 30 2 *", script), "The schedule \"0 0 30 2 *\" never comes."},
        {Task("t", "0 1 * * *", lostLog),
         "The folder of the log file \"" + dir.File("missing folder/run.log") + "\" does not exist."},
    };
    TCronTaskScheduler scheduler;
    // Each task breaks exactly one rule, and Save must throw the program's error type with exactly
    // that message.
    for (const Case& c : cases) {
        try {
            scheduler.Save(c.Task);
            ADD_FAILURE() << "saved: " << c.Message;
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
    // A one-time task whose year is already past can never run, so it is refused as well.
    TScheduledTask past = Task("t", "0 1 1 1 *", script);
    past.OnlyInYear = 2001;
    EXPECT_THROW(scheduler.Save(past), ETabrelayError);
    // An invalid minute comes out as the parser's EConvertError rather than the scheduler's own
    // error.
    EXPECT_THROW(scheduler.Save(Task("t", "61 1 * * *", script)), EConvertError);
    // None of the refused saves may have changed the table.
    EXPECT_EQ(crontab.Table(), UserTable);
}

TEST(CronTaskScheduler, EntryCommandRunsTheScriptInCronsBareEnvironment)
{
    TTempDir dir;
    const std::string ran = dir.File("ran");
    const std::string program = dir.File("a 'quoted' job.sh");
    // The script writes HOME and DISPLAY; under env -i both are unset, so the file must hold just
    // "|" and a line feed.
    WriteWholeFile(program, "#!/bin/sh\necho \"$HOME|$DISPLAY\" > '" + ran + "'\n");
    ::chmod(program.c_str(), 0700);
    std::tm now{};
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &now);
    struct Case {
        int OnlyInYear;
        bool Runs;
    } cases[] = {{0, true}, {now.tm_year + 1900, true}, {now.tm_year + 1901, false}};
    for (const Case& c : cases) {
        std::filesystem::remove(ran);
        TScheduledTask task = Task("t", "0 1 * * *", program);
        task.OnlyInYear = c.OnlyInYear;
        // cron reads the line after the five fields, turning "\%" into "%".
        const std::string line = TCronTaskScheduler::EntryLines(task);
        // EntryLines returns the marker line and then the entry; the entry begins with the ten
        // characters "0 1 * * * " and ends with a line feed, so size - 11 keeps only the command,
        // which must equal Command(task) once cron's "\%" escape is undone.
        const std::string entry = line.substr(line.find('\n') + 1);
        const std::string command = ReplaceAll(entry.substr(10, entry.size() - 11), "\\%", "%");
        EXPECT_EQ(command, TCronTaskScheduler::Command(task));
        // env -i clears the environment, as cron runs commands, and /bin/sh -c runs the line the
        // way cron hands it to the shell.
        RunProgram("/usr/bin/env", {"-i", "/bin/sh", "-c", command});
        EXPECT_EQ(std::filesystem::exists(ran), c.Runs) << c.OnlyInYear;
        if (c.Runs) {
            EXPECT_EQ(ReadWholeFile(ran), "|\n");
        }
    }
}

TEST(BatchScript, NamesItsLogFile)
{
    TBatchOptions options;
    options.SessionFile = "/s/a.uld";
    options.LogFile = "/it's here/a b.log";
    // The log path holds an apostrophe and a space, so it must be quoted in the script and
    // unquoted again when read back.
    EXPECT_EQ(TBatchOptions::LogFileOfScript(options.ScriptText("/bin/tabrelay")), options.LogFile);
    EXPECT_EQ(TBatchOptions::LogFileOfScript("#!/bin/sh\necho hi\n"), "");
    // Without a quoted logfile argument, including an unquoted one, no log file is found and the
    // result is empty.
    EXPECT_EQ(TBatchOptions::LogFileOfScript("#!/bin/sh\nx logfile=unquoted\n"), "");
}
