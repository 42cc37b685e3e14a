#include "fakes/agency/agencycerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

bool holdsASet(const QString& folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/ca.pem"));
}

// A test run alone, without the CTest fixture (the program started by hand,
// or CTest told to leave the fixture out): a set of this process's own,
// made once by the fixture's own script and removed when the process ends.
QString madeForThisProcess()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return QString();
    const QString set = folder.filePath(QStringLiteral("certs"));
    QProcess make;
    make.start(QStringLiteral("bash"), {QStringLiteral(VR_TEST_CERTS "/make-certs.sh"), set});
    if (!make.waitForFinished(120000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
        return QString();
    return set;
}

} // namespace

QString AgencyCerts::dir()
{
    static const QString folder = [] {
        const QString given = qEnvironmentVariable("VR_AGENCY_CERTS");
        if (!given.isEmpty() && holdsASet(given))
            return given;
        // Under CTest: the run's own folder, named by CTest's process id,
        // which is this program's parent.
        QString run = QStringLiteral("%1/run-%2").arg(given).arg(qint64(getppid()));
        if (given.isEmpty() || !holdsASet(run))
            run = madeForThisProcess();
        // A program this one starts (the fake agency) takes the same set.
        if (!run.isEmpty())
            qputenv("VR_AGENCY_CERTS", QFile::encodeName(run));
        return run;
    }();
    return folder;
}

QString AgencyCerts::path(const QString& fileName)
{
    return QDir(dir()).filePath(fileName);
}

bool AgencyCerts::available()
{
    if (dir().isEmpty())
        return false;
    const char* const files[] = {"ca.pem", "server.pem", "server.key", "wrong-host.pem",
                                 "wrong-host.key", "other-server.pem", "other-server.key",
                                 "self-signed.pem", "self-signed.key", "expired.pem", "expired.key"};
    for (const char* f : files) {
        if (!QFileInfo::exists(path(QString::fromLatin1(f))))
            return false;
    }
    return true;
}
