/*
 * Keeps named tasks in the current user's crontab by reading the whole table through "crontab -l",
 * editing it as text and writing it back through "crontab -". Each task is two lines: a marker
 * comment ending in the task's name, then a cron entry whose command EntryLines builds and
 * ParseEntry reads back, so the two must stay inverse. Write and Remove both go through Without,
 * which drops one task's pair of lines and passes every other line through unchanged; Write then
 * appends the new pair at the end of the table.
 */
#include "app/UCronTaskScheduler.h"

#include "util/UExceptions.h"
#include "util/UProcess.h"
#include "util/UStrUtils.h"

#include <pwd.h>
#include <unistd.h>

namespace {

// A one-off task runs only in its year; cron itself knows no years.
constexpr std::string_view YearGuard = "[ \"$(date +%Y)\" = ";
// The test and the program are joined with &&, so the program runs only when the year test
// succeeds; ParseEntry looks for this exact text to split the year off.
constexpr std::string_view YearGuardEnd = " ] && ";

std::string UserName()
{
    const passwd* user = ::getpwuid(::getuid());
    // Falls back to the numeric user id when the password database has no entry for it, so Creator
    // still gets a value.
    return user ? user->pw_name : std::to_string(::getuid());
}

// The table's lines, each with its line feed (the last may lack one).
std::vector<std::string> Lines(const std::string& table)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Example: "a\nb" gives {"a\n", "b"}, and an empty table gives no lines; keeping the line
    // feeds lets Without rebuild the table by plain concatenation.
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        end = end == std::string::npos ? table.size() : end + 1;
        lines.push_back(table.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string WithoutLineFeed(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

bool IsMarkerOf(const std::string& line, const std::string& name)
{
    // An exact match once the line feed is dropped, so a task whose name is a prefix of another's
    // does not match that other task's marker.
    return WithoutLineFeed(line) == TCronTaskScheduler::Marker + name;
}

// The task an entry line describes; its program is the raw command when
// the command is not of the form Command writes.
TScheduledTask ParseEntry(const std::string& name, const std::string& line)
{
    TScheduledTask task;
    task.Name = name;
    std::string rest = WithoutLineFeed(line);
    std::vector<std::string> fields;
    // Takes up to five fields, each ended by one space or tab. Example: "0 3 * * * run.sh" gives
    // fields 0, 3, *, *, * and rest "run.sh". "@daily run.sh" stops at the second token, which has
    // no separator after it, so Schedule is "@daily" and rest is "run.sh".
    for (int i = 0; i < 5; ++i) {
        const std::size_t start = rest.find_first_not_of(" \t");
        const std::size_t end = rest.find_first_of(" \t", start);
        if (start == std::string::npos || end == std::string::npos)
            break;
        fields.push_back(rest.substr(start, end - start));
        rest = rest.substr(end + 1);
    }
    for (const std::string& f : fields)
        task.Schedule += (task.Schedule.empty() ? "" : " ") + f;
    // The "\%" escaping is undone before the year test because the guard's own "%Y" is stored
    // escaped in the table and would not match YearGuard otherwise.
    std::string command = ReplaceAll(Trim(rest), "\\%", "%");
    if (command.starts_with(YearGuard)) {
        const std::size_t end = command.find(YearGuardEnd);
        if (end != std::string::npos) {
            task.OnlyInYear =
                static_cast<int>(StrToIntDef(command.substr(YearGuard.size(), end - YearGuard.size()), 0));
            command = command.substr(end + YearGuardEnd.size());
        }
    }
    task.Program = ShellUnquote(command).value_or(command);
    return task;
}

} // namespace

std::vector<TScheduledTask> TCronTaskScheduler::Tasks() const
{
    const std::vector<std::string> lines = Lines(ReadTable());
    const std::string marker = Marker;
    const std::string creator = UserName();
    std::vector<TScheduledTask> tasks;
    // Stops one line short of the end because a marker needs an entry line after it; the ++i skips
    // that entry so it is not examined as a marker. Every task gets the current user as Creator,
    // since this is that user's table.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].starts_with(marker))
            continue;
        tasks.push_back(ParseEntry(WithoutLineFeed(lines[i]).substr(marker.size()), lines[i + 1]));
        tasks.back().Creator = creator;
        ++i;
    }
    return tasks;
}

void TCronTaskScheduler::Remove(const std::string& name)
{
    const std::string table = ReadTable();
    const std::string rest = Without(table, name);
    // The table is rewritten only when the named task was present, so removing an unknown name
    // runs no "crontab -".
    if (rest != table)
        WriteTable(rest);
}

std::string TCronTaskScheduler::Command(const TScheduledTask& task)
{
    const std::string program = ShellQuote(task.Program);
    // An OnlyInYear of 0 means no year: the entry runs whenever the schedule matches.
    if (task.OnlyInYear == 0)
        return program;
    return std::string(YearGuard) + std::to_string(task.OnlyInYear) + std::string(YearGuardEnd) + program;
}

std::string TCronTaskScheduler::EntryLines(const TScheduledTask& task)
{
    // Cron turns an unescaped % in a command into a line break, so every %, the guard's date
    // format included, is written as \%.
    return Marker + task.Name + "\n" + task.Schedule + " " + ReplaceAll(Command(task), "%", "\\%") + "\n";
}

void TCronTaskScheduler::Write(const TScheduledTask& task)
{
    // Dropping the old lines first makes Write replace a task of the same name instead of adding a
    // second copy.
    std::string table = Without(ReadTable(), task.Name);
    // cron ignores a last line without its line feed.
    if (!table.empty() && table.back() != '\n')
        table += '\n';
    WriteTable(table + EntryLines(task));
}

std::string TCronTaskScheduler::Without(const std::string& table, const std::string& name)
{
    const std::vector<std::string> lines = Lines(table);
    std::string rest;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The ++i skips the entry line after the marker; a marker on the last line simply ends the
        // loop.
        if (IsMarkerOf(lines[i], name))
            ++i; // and its entry
        else
            rest += lines[i];
    }
    return rest;
}

std::string TCronTaskScheduler::ReadTable()
{
    const TProcessResult r = RunProcess({"crontab", "-l"});
    if (r.Status == 0)
        return r.Stdout;
    // A user without a table yet.
    if (r.Stderr.find("no crontab") != std::string::npos)
        return {};
    throw ETabrelayError("crontab -l failed: " + Trim(r.Stderr));
}

void TCronTaskScheduler::WriteTable(const std::string& table)
{
    // The text goes to standard input and replaces the user's whole table, so it must hold every
    // line that is to stay.
    const TProcessResult r = RunProcess({"crontab", "-"}, table);
    if (r.Status != 0)
        throw ETabrelayError("crontab - failed: " + Trim(r.Stderr));
}

// The base's factory lives with the one scheduler this system has, so that
// the base unit does not include its subclass.
std::unique_ptr<TTaskScheduler> TTaskScheduler::OfSystem()
{
    // No crontab program on PATH means no scheduler, and callers get nullptr.
    if (FindProgramOnPath("crontab").empty())
        return nullptr;
    return std::make_unique<TCronTaskScheduler>();
}
