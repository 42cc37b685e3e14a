#include "common/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The "nobody" user and group of Debian and most systems.
constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;
} // namespace

int runUnprivileged(const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGroup) != 0 || ::setuid(kNobodyUser) != 0
            || ::geteuid() == 0)
            ::_exit(255);
        ::_exit(body() & 0xff);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
