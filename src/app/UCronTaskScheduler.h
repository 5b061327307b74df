#pragma once

#include "app/UTaskScheduler.h"

#include <string>

// Tasks kept in the user's crontab, read with "crontab -l" and written with
// "crontab -". Each task of ours is a comment line holding its name
// followed by its entry; every other line stays byte for byte.
class TCronTaskScheduler : public TTaskScheduler {
public:
    static constexpr const char* Marker = "# Tabrelay task: ";

    std::vector<TScheduledTask> Tasks() const override;
    void Remove(const std::string& name) override;

    // The command of the task's entry as cron hands it to "sh -c" (before
    // the "%" escaping of the crontab line).
    static std::string Command(const TScheduledTask& task);
    // The task's two lines in the crontab, each ended by a line feed.
    static std::string EntryLines(const TScheduledTask& task);

protected:
    void Write(const TScheduledTask& task) override;

private:
    // The table without the lines of the task `name`.
    static std::string Without(const std::string& table, const std::string& name);
    static std::string ReadTable();
    static void WriteTable(const std::string& table);
};
