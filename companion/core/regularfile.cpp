#include "companion/core/regularfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFileForReading(QFile& file, const QString& path)
{
    return openRegularFileForReading(file, QFile::encodeName(path));
}

namespace {

// A descriptor open for reading on path when it names a regular file, its
// status in status; -1 otherwise. Opened non-blocking: opening a FIFO
// without a writer must not wait for one (on a regular file the flag
// changes nothing).
int openRegularDescriptor(const QByteArray& nativePath, struct stat& status)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool openRegularFileForReading(QFile& file, const QByteArray& nativePath)
{
    struct stat status {};
    const int fd = openRegularDescriptor(nativePath, status);
    if (fd < 0)
        return false;
    // The file object reads in blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    file.setFileName(QFile::decodeName(nativePath));
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

WholeFileRead readRegularFileWhole(const QByteArray& nativePath, qint64 maxBytes, QByteArray& bytes)
{
    // The memory bytes already holds is used again (resize keeps it).
    bytes.resize(0);
    struct stat status {};
    const int fd = openRegularDescriptor(nativePath, status);
    if (fd < 0)
        return WholeFileRead::NotOpened;
    if (status.st_size > maxBytes) {
        ::close(fd);
        return WholeFileRead::TooLarge;
    }
    bytes.resize(int(status.st_size));
    qint64 done = 0;
    while (done < status.st_size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(status.st_size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            bytes.clear();
            return WholeFileRead::ReadFailed;
        }
        if (got == 0)
            break; // cut meanwhile: the parse refuses what is missing
        done += got;
    }
    ::close(fd);
    bytes.resize(int(done));
    return WholeFileRead::Read;
}
