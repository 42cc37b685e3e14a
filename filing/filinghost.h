#pragma once

// What the filing commands without questions need of the return page they
// run on. The commands whose roads ask the user are the filing ui part's
// (filing/ui/filinguicommands.h) and ask the page through ReturnHost.
class FilingHost
{
public:
    virtual ~FilingHost() = default;

    virtual void UnsetReFile() = 0;
};
