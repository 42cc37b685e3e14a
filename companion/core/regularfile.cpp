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

bool openRegularFileForReading(QFile& file, const QByteArray& nativePath)
{
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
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
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one. On a
    // regular file the flag changes nothing, so it is not taken off again.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return WholeFileRead::NotOpened;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return WholeFileRead::NotOpened;
    }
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
