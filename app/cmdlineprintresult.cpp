// The batch mode "printresult": one status line per listed return file.
#include "app/tabwndapp.h"

#include "app/forkedworkers.h"

#include "companion/core/filemodes.h"
#include "companion/core/regularfile.h"
#include "model/MultiProvsTaxMgr.h"
#include "model/cfamilytaxdata.h"
#include "model/returnfileedition.h"
#include "model/returnfileloadcode.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

const char* const kResultFile = "./taxresult.txt";
// A list of return files is a few kilobytes; anything far larger is not one.
const qint64 kMaxListBytes = 64 * 1024 * 1024;

bool writeAll(QSaveFile& out, const QByteArray& bytes)
{
    return out.write(bytes) == bytes.size();
}

int reportOutputFailure(const QSaveFile& out)
{
    std::fprintf(stderr, "printresult: cannot write %s: %s\n", kResultFile, qPrintable(out.errorString()));
    return 1;
}

// The result replaces the previous one only when it was written whole.
int finish(QSaveFile& out)
{
    return out.commit() ? 0 : reportOutputFailure(out);
}

// The list's names, one a line, without their newlines; lines of any length;
// blank lines are skipped.
QList<QByteArray> listedNames(const QByteArray& list)
{
    QList<QByteArray> names;
    for (QByteArray line : list.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        names << line;
    }
    return names;
}

// The name is taken as the file system spells it: the line's own bytes,
// without its line end only, so that accented names (the program's own
// default names among them), names written under another encoding ("caf\xe9"
// in Latin-1) and names with leading or doubled spaces are found. Decoding
// the bytes as text would lose what is not valid in the locale's encoding.
QByteArray returnPath(const QString& folder, QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (folder.isEmpty() || line.startsWith('/'))
        return line;
    QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    if (!path.endsWith('/'))
        path += '/';
    return path + line;
}

// How many processes read the list: one a core for a long list, or as
// many as VODAREVIVO_PRINTRESULT_PROCESSES says (1 to 8: the benchmarks
// measure one process's work with 1).
int processesFor(int returns)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VODAREVIVO_PRINTRESULT_PROCESSES", &ok);
    if (ok && asked >= 1 && asked <= 8)
        return std::min(asked, std::max(1, returns));
    return ForkedWorkers::childrenFor(returns);
}

} // namespace

int TabWndApp::CmdlinePrintResult(const QString& folder, const QString& listFile)
{
    setReturnFileEdition(s_appPurpose ? s_appPurpose : returnFileEdition());
    QSaveFile out(QString::fromLatin1(kResultFile));
    // The results name the returns and their amounts: the user's only.
    if (!out.open(QIODevice::WriteOnly) || !keepToOwner(out))
        return reportOutputFailure(out);
    if (listFile.isEmpty())
        return writeAll(out, "====> no input file\n") ? finish(out) : reportOutputFailure(out);

    // Only a regular file is read as the list: a FIFO would hold the run
    // until something wrote to it, a device could feed it for ever.
    QFile list;
    RegularFileRefusal refusal;
    if (!openRegularFileForReading(list, listFile, &refusal)) {
        std::fprintf(stderr, "printresult: the list %s %s\n", qPrintable(listFile),
                     qPrintable(regularFileRefusalWords(refusal)));
        if (!writeAll(out, "====> cannot open input file\n"))
            return reportOutputFailure(out);
        finish(out);
        return 1;
    }
    const QByteArray listText = list.read(kMaxListBytes + 1);
    list.close();
    if (listText.size() > kMaxListBytes) {
        std::fprintf(stderr, "printresult: %s is too large to be a list of return files\n", qPrintable(listFile));
        return 1;
    }

    // Each province's plug-in is loaded once for the whole list (in each
    // process that reads returns of that province).
    CMultiProvsTaxMgr::setKeepPluginsLoaded(true);
    const QList<QByteArray> names = listedNames(listText);
    // A long list is read and calculated by several processes at once, one
    // a core; the results come back in the list's order.
    const std::vector<QByteArray> results =
        ForkedWorkers::run(names.size(), processesFor(names.size()), [&](int i) {
            return GetTaxResultOfNativePath(returnPath(folder, names[i])).toUtf8();
        });
    for (int i = 0; i < names.size(); ++i) {
        // The line is echoed as read (a carriage return included).
        const QByteArray entry = names[i] + '\n' + results[size_t(i)] + "\n\n";
        if (!writeAll(out, entry))
            return reportOutputFailure(out);
    }
    return finish(out);
}

CString TabWndApp::GetTaxResult(const QString& path)
{
    return GetTaxResultOfNativePath(QFile::encodeName(path));
}

CString TabWndApp::GetTaxResultOfNativePath(const QByteArray& nativePath)
{
    // Only a name that is not there is not found; one the user may not look
    // at is told by the read below.
    struct stat status {};
    if (nativePath.isEmpty()
        || (::stat(nativePath.constData(), &status) != 0
            && (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)))
        return CString("cannot find return file");
    int code = 0;
    ReturnFileFault fault;
    std::unique_ptr<CFamilyTaxData> family;
    {
        const QuietReturnFileRead quiet;
        family.reset(CFamilyTaxData::serializeFromNativePath(nativePath, code, &fault));
    }
    if (code != RFL_SUCCESS || !family) {
        // The code stays where callers look for it; the words say why.
        QString text = QStringLiteral("return file read error, read error %1").arg(code);
        const QString words = returnFileFaultWords(fault);
        if (!words.isEmpty())
            text += QStringLiteral(": the file %1").arg(words);
        return CString(text);
    }
    family->Calculate(0, nullptr);
    return family->GetReturnStatusString(0);
}
