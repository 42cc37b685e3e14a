#pragma once

#include <QString>

// What the file search does with the file the user picks: the window's own
// open and import commands (each tells the user of its own failures).
class FoundFileOpener
{
public:
    virtual ~FoundFileOpener() = default;

    virtual void openReturnFile(const QString& path) = 0;
    virtual void importReturnFile(const QString& path) = 0;
};
