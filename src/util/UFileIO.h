#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Whole-file reads and complete writes with the EINTR and short-write loops
// done once. Errors raise EInOutError naming the file.

// The file's bytes; nullopt when it does not exist.
std::optional<std::string> ReadFileBytes(const std::string& fileName);
// The file's bytes; a missing file raises like any other read error.
std::string ReadExistingFile(const std::string& fileName);
// Refuses a file that cannot be a small text file of the user, before
// anything reads it (a device such as /dev/zero never ends): raises
// EInOutError naming it as `what` ("session file") when it is missing, is
// not a regular file, or holds more than maxBytes.
void RequireSmallRegularFile(const std::string& fileName, const std::string& what, std::uintmax_t maxBytes);
// The text of a file that holds a secret (a password), without its final
// line break. Raises EInOutError naming `what` and the file when it is
// missing, not a regular file, empty, or readable by anyone but its owner.
std::string ReadPrivateFile(const std::string& fileName, const std::string& what);
// The absolute path of the running program's executable file.
std::string ExecutableFile();
// Writes every byte of `data` to `fd`; `fileName` names it in errors.
void WriteAllToFd(int fd, std::string_view data, const std::string& fileName);
// A new file next to `target` (same folder, so that rename replaces the
// target atomically), mode 0600, holding `data`, flushed to disk. Returns its name.
std::string WriteTempFileNextTo(const std::string& target, std::string_view data);
// Replaces `target` by a file holding `data` with permission bits `mode`, in
// one rename: readers see the old file or the new one, never half of one.
void WriteFileAtomically(const std::string& target, std::string_view data, mode_t mode);
