#include "app/fileholders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A machine has a few thousand processes at most; the look stays short.
constexpr int kMaxProcesses = 32768;
constexpr int kMaxDescriptors = 4096;

QString processName(const QString& pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.read(64)).trimmed() : QString();
}

QString describeProcess(const QString& pid)
{
    const QString name = processName(pid);
    return QStringLiteral("%1 (process %2)").arg(name.isEmpty() ? QStringLiteral("?") : name, pid);
}

// The table of locks is one line a lock; a busy machine has a few thousand.
constexpr qint64 kMaxLockTableBytes = 8 * 1024 * 1024;

} // namespace

QStringList processesLockingFile(const QString& path)
{
    // Each file as the table names it: "major:minor:inode", the device's
    // numbers in hexadecimal.
    QSet<QString> files;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        struct stat status {};
        if (::stat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &status) != 0)
            continue;
        files.insert(QStringLiteral("%1:%2:%3")
                         .arg(major(status.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(minor(status.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(qulonglong(status.st_ino)));
    }
    QFile table(QStringLiteral("/proc/locks"));
    if (files.isEmpty() || !table.open(QIODevice::ReadOnly))
        return {};
    // The table's size shows as 0: it is read to its end, within a bound.
    const QList<QByteArray> lines = table.read(kMaxLockTableBytes).split('\n');
    const QString self = QString::number(::getpid());
    QStringList pids;
    for (const QByteArray& line : lines) {
        // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line
        // has "->" after the number and holds nothing.
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 6 || fields.value(1) == QLatin1String("->"))
            continue;
        const QString& pid = fields[4];
        bool number = false;
        const qlonglong value = pid.toLongLong(&number);
        if (!number || value <= 0 || pid == self || pids.contains(pid))
            continue;
        if (files.contains(fields[5].toLower()))
            pids << pid;
    }
    QStringList holders;
    for (const QString& pid : pids)
        holders << describeProcess(pid);
    return holders;
}

QStringList otherProcessesHolding(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QSet<QString> names{target, target + "-journal", target + "-wal", target + "-shm"};
    const QString self = QString::number(::getpid());
    QStringList holders;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    int looked = 0;
    for (const QString& pid : pids) {
        bool number = false;
        pid.toInt(&number);
        if (!number || pid == self)
            continue;
        if (++looked > kMaxProcesses)
            break;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        const QStringList entries = fds.entryList(QDir::System | QDir::NoDotAndDotDot);
        for (int i = 0; i < entries.size() && i < kMaxDescriptors; ++i) {
            if (names.contains(QFile::symLinkTarget(fds.filePath(entries[i])))) {
                const QString name = processName(pid);
                holders << QStringLiteral("%1 (process %2)").arg(name.isEmpty() ? QStringLiteral("?") : name, pid);
                break;
            }
        }
    }
    return holders;
}
