#include "companion/core/regularfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString regularFileRefusalWords(const RegularFileRefusal& refusal)
{
    switch (refusal.kind) {
    case RegularFileRefusal::None:
        break;
    case RegularFileRefusal::Missing:
        return QStringLiteral("does not exist");
    case RegularFileRefusal::NoPermission:
        return QStringLiteral("cannot be read (permission denied)");
    case RegularFileRefusal::NotRegular:
        return QStringLiteral("is not a regular file");
    case RegularFileRefusal::OtherError:
        return QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(refusal.error)));
    }
    return QString();
}

bool openRegularFileForReading(QFile& file, const QString& path, RegularFileRefusal* why)
{
    return openRegularFileForReading(file, QFile::encodeName(path), why);
}

namespace {

// A descriptor open for reading on path when it names a regular file, its
// status in status; -1 otherwise. Opened non-blocking: opening a FIFO
// without a writer must not wait for one (on a regular file the flag
// changes nothing).
int openRegularDescriptor(const QByteArray& nativePath, struct stat& status, RegularFileRefusal* why)
{
    const auto refuse = [why](RegularFileRefusal::Kind kind, int error) {
        if (why)
            *why = {kind, error};
        return -1;
    };
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refuse(RegularFileRefusal::Missing, error);
        if (error == EACCES || error == EPERM)
            return refuse(RegularFileRefusal::NoPermission, error);
        // A socket cannot be opened at all (a device without its driver
        // neither): no regular file either.
        if (error == ENXIO || error == ENODEV)
            return refuse(RegularFileRefusal::NotRegular, error);
        return refuse(RegularFileRefusal::OtherError, error);
    }
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(RegularFileRefusal::OtherError, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(RegularFileRefusal::NotRegular, 0);
    }
    return fd;
}

}  // namespace

bool openRegularFileForReading(QFile& file, const QByteArray& nativePath, RegularFileRefusal* why)
{
    struct stat status {};
    const int fd = openRegularDescriptor(nativePath, status, why);
    if (fd < 0)
        return false;
    const auto failed = [fd, why] {
        if (why)
            *why = {RegularFileRefusal::OtherError, errno};
        ::close(fd);
        return false;
    };
    // The file object reads in blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed();
    file.setFileName(QFile::decodeName(nativePath));
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failed();
    return true;
}

WholeFileRead readRegularFileWhole(const QByteArray& nativePath, qint64 maxBytes, QByteArray& bytes,
                                   RegularFileRefusal* why)
{
    // The memory bytes already holds is used again (resize keeps it).
    bytes.resize(0);
    struct stat status {};
    const int fd = openRegularDescriptor(nativePath, status, why);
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
            if (why)
                *why = {RegularFileRefusal::OtherError, errno};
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
