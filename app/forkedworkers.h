#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

// Runs one piece of work per index of a list in child processes forked from
// this one, each taking every n-th index, and gives the answers back in the
// list's order. The children share nothing with each other or with this
// process once forked (each has its own copy of every object), so work
// written for one thread runs on several cores unchanged: the batch mode
// reads and calculates a long list of returns this way. An answer a child
// did not give (it ended early, or could not be started) is worked out here
// instead: the answers are the same, however many children there were.
// The work must not write to any file this process writes.
class ForkedWorkers
{
public:
    using Work = std::function<QByteArray(int index)>;

    // As many children as the machine has cores, up to eight, and one for
    // each `perChild` items at least; 1 is the work done here, in turn.
    static int childrenFor(int items, int perChild = 32);

    static std::vector<QByteArray> run(int items, int children, const Work& work);
};
