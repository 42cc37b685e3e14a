#include "app/forkedworkers.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kMostChildren = 8;

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// One answer on the pipe: its index and length (host order: the same
// program reads it), then its bytes.
bool sendAnswer(int fd, quint32 index, const QByteArray& answer)
{
    const quint32 header[2] = {index, quint32(answer.size())};
    return writeAll(fd, reinterpret_cast<const char*>(header), sizeof header)
           && writeAll(fd, answer.constData(), size_t(answer.size()));
}

[[noreturn]] void runChild(int fd, int first, int step, int items, const ForkedWorkers::Work& work)
{
    int status = 0;
    try {
        for (int i = first; i < items; i += step)
            if (!sendAnswer(fd, quint32(i), work(i))) {
                status = 1;
                break;
            }
    } catch (...) {
        status = 1;
    }
    ::close(fd);
    // No destructor, no exit handler, no buffer of the parent's is run or
    // flushed twice: the child only ever wrote to its pipe.
    ::_exit(status);
}

struct Child
{
    pid_t pid = -1;
    int fd = -1;
    QByteArray pending;
};

// Takes every whole answer off the front of the child's bytes.
void takeAnswers(Child& child, std::vector<QByteArray>& answers, std::vector<bool>& answered)
{
    int at = 0;
    constexpr int kHeader = 2 * sizeof(quint32);
    while (child.pending.size() - at >= kHeader) {
        quint32 header[2];
        std::memcpy(header, child.pending.constData() + at, sizeof header);
        if (child.pending.size() - at - kHeader < qint64(header[1]))
            break;
        if (header[0] < answered.size()) {
            answers[header[0]] = child.pending.mid(at + kHeader, int(header[1]));
            answered[header[0]] = true;
        }
        at += kHeader + int(header[1]);
    }
    child.pending.remove(0, at);
}

}  // namespace

int ForkedWorkers::childrenFor(int items, int perChild)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    return std::max(1, std::min({cores, kMostChildren, items / std::max(1, perChild)}));
}

std::vector<QByteArray> ForkedWorkers::run(int items, int children, const Work& work)
{
    std::vector<QByteArray> answers(size_t(std::max(0, items)));
    std::vector<bool> answered(answers.size(), false);
    std::vector<Child> started;
    if (children > 1) {
        // Nothing buffered may be written once by each process.
        std::fflush(nullptr);
        for (int k = 0; k < children; ++k) {
            int fds[2];
            if (::pipe(fds) != 0)
                break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                for (const Child& sibling : started)
                    ::close(sibling.fd);
                runChild(fds[1], k, children, items, work);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            started.push_back(Child{pid, fds[0], {}});
        }
        // Children that could not be started leave their share to be
        // worked out below.
        std::vector<pollfd> watched;
        for (const Child& child : started)
            watched.push_back(pollfd{child.fd, POLLIN, 0});
        size_t open = started.size();
        char buffer[64 * 1024];
        while (open > 0) {
            if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (size_t c = 0; c < watched.size(); ++c) {
                if (watched[c].fd < 0 || !(watched[c].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::read(watched[c].fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    ::close(watched[c].fd);
                    watched[c].fd = -1;
                    --open;
                    continue;
                }
                started[c].pending.append(buffer, int(n));
                takeAnswers(started[c], answers, answered);
            }
        }
        for (size_t c = 0; c < watched.size(); ++c)
            if (watched[c].fd >= 0)
                ::close(watched[c].fd);
        for (const Child& child : started) {
            int status = 0;
            while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    for (size_t i = 0; i < answers.size(); ++i)
        if (!answered[i])
            answers[i] = work(int(i));
    return answers;
}
