#pragma once

#include <stdexcept>
#include <string>

// One hierarchy for every error the program raises; what() is the text shown
// to users, and callers put their own context in front of it.
class ETabrelayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A silent stop: callers unwind without showing or logging anything.
class EAbort : public ETabrelayError {
public:
    EAbort() : ETabrelayError("Operation aborted") {}
};

// A file that cannot be opened, read or written.
class EInOutError : public ETabrelayError {
public:
    using ETabrelayError::ETabrelayError;
};

// A text that does not hold a value of the wanted type.
class EConvertError : public ETabrelayError {
public:
    using ETabrelayError::ETabrelayError;
};
