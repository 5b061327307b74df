#pragma once

#include "util/UObject.h"

#include <memory>
#include <string>

class TSessionFileReader;
class TTaskSession;

// What the application and the command line need of any session factory:
// which files are sessions, and loading one.
class TSessionObjectFactory : public TObject {
public:
    std::string ClassName() const override { return "TSessionObjectFactory"; }
    virtual bool IsSessionFile(const std::string& fileName) const = 0;
    // From a file read once by the caller, who may have read other sections.
    virtual std::unique_ptr<TTaskSession> LoadSession(const TSessionFileReader& file) = 0;
};
