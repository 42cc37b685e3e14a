#pragma once

#include <QStringList>

// The other processes of this user that have the file at path (or its
// SQLite journal files) open, each as "name (process 1234)"; empty when none
// can be seen. Read from /proc, so only what this user may see is found.
QStringList otherProcessesHolding(const QString& path);

// The other processes that hold a lock on the file at path (or on its SQLite
// journal files), each as "name (process 1234)", from the system's table of
// locks (/proc/locks): the process that keeps a database locked, not every
// process that merely has it open. Empty when the system names none (a lock
// of another PID namespace, or an open-file-description lock, has no
// process number there).
QStringList processesLockingFile(const QString& path);
