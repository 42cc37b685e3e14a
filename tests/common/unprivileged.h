#pragma once

#include <functional>

// Runs body as a user without privileges: in this process when it runs as
// an ordinary user already, else in a child process that has given up root
// for the "nobody" user (root reads any file whatever its mode, so a test
// of a file the user may not read needs another user). Gives body's result
// (0 to 255), or -1 when no child could be made or root could not be given
// up. body must not rely on threads: in the child only the calling one runs.
int runUnprivileged(const std::function<int()>& body);
