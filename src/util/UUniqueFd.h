#pragma once

// Owns one file descriptor and closes it exactly once: by Close or when the
// owner goes. Moving hands the descriptor over.
class TUniqueFd {
public:
    TUniqueFd() = default;
    explicit TUniqueFd(int fd) : FFd(fd) {}
    ~TUniqueFd() { Close(); }
    TUniqueFd(TUniqueFd&& other) noexcept;
    TUniqueFd& operator=(TUniqueFd&& other) noexcept;
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    int Get() const { return FFd; }
    explicit operator bool() const { return FFd >= 0; }
    // Closes now; returns what close returned (0 when nothing was open),
    // errno telling why it failed: a write the file system could not
    // complete may show only here.
    int Close();

private:
    int FFd = -1;
};
