#pragma once
// Callgrind's instruction count of one benchmark's instrumented work
// ("--what" of the program, run "--count" times), and the table of
// instruction ceilings (bench/instruction_ceilings.txt) that bench_budgets
// and bench_ceilings read.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace callgrindcount {

// Under valgrind the window's steps run some fifty times slower.
constexpr int kCountTimeoutMs = 20 * 60 * 1000;

inline QString programPath(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// The count of the instrumented work divided by the runs, or -1 with the
// reason in error. The program runs with the environment given (the window's
// steps on the platform it names).
inline qint64 countInstructions(const QString& valgrind, const QString& program, const QString& what, int runs,
                                const QString& workFolder, QString* error,
                                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString out = QDir(workFolder).filePath(QStringLiteral("callgrind.out.") + what);
    process.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                             QStringLiteral("--callgrind-out-file=") + out, programPath(program),
                             QStringLiteral("--what"), what, QStringLiteral("--count"), QString::number(runs)});
    const bool ended = process.waitForFinished(kCountTimeoutMs);
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        if (error)
            *error = QStringLiteral("callgrind of %1 --what %2 failed%3:\n%4")
                         .arg(program, what, ended ? QString() : QStringLiteral(" (no end within its time)"),
                              QString::fromLocal8Bit(process.readAllStandardError().right(2000)));
        return -1;
    }
    static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    QRegularExpressionMatchIterator it = collected.globalMatch(QString::fromLocal8Bit(process.readAllStandardError()));
    qint64 total = -1;
    while (it.hasNext())
        total = it.next().captured(1).toLongLong();
    if (total < 0 && error)
        *error = QStringLiteral("callgrind of %1 --what %2 printed no count").arg(program, what);
    return total < 0 ? -1 : total / runs;
}

// One line of the ceilings file: "program what runs ceiling figure".
struct Ceiling
{
    QString program;
    QString what;
    int runs = 1;
    qint64 ceiling = 0;
    QString figure; // the rest of the line: the name of bench_budgets' figure
};

// The file's lines in order; '#' starts a comment. False, with the line
// that makes no ceiling in error, when the file cannot be read or a line is
// malformed.
inline bool readCeilings(const QString& path, std::vector<Ceiling>& ceilings, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        QString line = QString::fromUtf8(file.readLine());
        const int comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
        Ceiling c;
        bool runsOk = false;
        bool ceilingOk = false;
        if (parts.size() >= 5) {
            c.program = parts[0];
            c.what = parts[1];
            c.runs = parts[2].toInt(&runsOk);
            c.ceiling = parts[3].toLongLong(&ceilingOk);
            c.figure = parts.mid(4).join(QLatin1Char(' '));
        }
        if (!runsOk || !ceilingOk || c.runs < 1 || c.ceiling < 1) {
            if (error)
                *error = QStringLiteral("%1:%2: not \"program what runs ceiling figure\": %3").arg(path).arg(number).arg(line);
            return false;
        }
        ceilings.push_back(c);
    }
    return true;
}

} // namespace callgrindcount
