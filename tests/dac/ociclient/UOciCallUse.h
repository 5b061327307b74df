#pragma once

#include "UOciScript.h"

// A call's use of a service context and an error handle (either may be
// null), from its start to its return, told to the script.
class TOciCallUse {
public:
    TOciCallUse(const void* svcctx, const void* error) : FSvcCtx(svcctx), FError(error)
    {
        TOciScript::Instance().Enter(FSvcCtx, FError);
    }
    ~TOciCallUse() { TOciScript::Instance().Leave(FSvcCtx, FError); }
    TOciCallUse(const TOciCallUse&) = delete;
    TOciCallUse& operator=(const TOciCallUse&) = delete;

private:
    const void* FSvcCtx;
    const void* FError;
};
