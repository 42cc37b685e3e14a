// Counts, under valgrind's callgrind, the instructions of the work named in
// bench/instruction_ceilings.txt (the calculations, the read and the first
// switches of the bench returns) and fails when one is above its ceiling,
// naming the figure, its count and its ceiling. Instruction counts do not
// move with the machine's load, so the test holds on a busy machine.
//
// Usage: bench_ceilings [--update] [--file PATH]
//   --update  writes each ceiling afresh: the count now, with 1 % of room
//             (for a change that must cost more; its commit says why).
// The window's steps are counted on the offscreen platform, the one the
// tests run on, so a count does not depend on a display.
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "callgrindcount.h"

namespace {

void say(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

QString grouped(qint64 n)
{
    QString digits = QString::number(n);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// The count with 1 % of room, up to a whole hundred.
qint64 withRoom(qint64 count)
{
    const qint64 room = count + (count + 99) / 100;
    return (room + 99) / 100 * 100;
}

// The file with each counted line's ceiling replaced; comments and the
// order kept.
bool rewrite(const QString& path, const std::vector<callgrindcount::Ceiling>& ceilings,
             const std::vector<qint64>& counts)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    in.close();
    QStringList out;
    size_t next = 0;
    for (const QString& line : lines) {
        const QString body = line.left(line.indexOf(QLatin1Char('#')) < 0 ? line.size() : line.indexOf(QLatin1Char('#')));
        if (body.trimmed().isEmpty() || next >= ceilings.size()) {
            out << line;
            continue;
        }
        const callgrindcount::Ceiling& c = ceilings[next];
        const qint64 count = counts[next++];
        const qint64 ceiling = count > 0 ? withRoom(count) : c.ceiling;
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(c.program, -17)
                   .arg(c.what, -17)
                   .arg(c.runs, 2)
                   .arg(ceiling, 11)
                   .arg(c.figure);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    file.write(out.join(QLatin1Char('\n')).toUtf8());
    return file.error() == QFile::NoError;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool update = args.contains(QStringLiteral("--update"));
    QString path = QStringLiteral(VR_INSTRUCTION_CEILINGS);
    const int fileAt = args.indexOf(QStringLiteral("--file"));
    if (fileAt > 0 && fileAt + 1 < args.size())
        path = args[fileAt + 1];

    std::vector<callgrindcount::Ceiling> ceilings;
    QString error;
    if (!callgrindcount::readCeilings(path, ceilings, &error)) {
        say(error + QLatin1Char('\n'));
        return 2;
    }
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        say(QStringLiteral("valgrind is not installed (scripts/deps installs it): no instruction counts\n"));
        return 2;
    }
    QTemporaryDir work;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));

    say(QStringLiteral("Instruction counts (callgrind), against %1\n").arg(path));
    std::vector<qint64> counts;
    int over = 0;
    int failed = 0;
    for (const callgrindcount::Ceiling& c : ceilings) {
        const qint64 count = callgrindcount::countInstructions(valgrind, c.program, c.what, c.runs, work.path(), &error, env);
        counts.push_back(count);
        if (count < 0) {
            ++failed;
            say(QStringLiteral("%1: no count: %2\n").arg(c.figure, error));
            continue;
        }
        const bool isOver = count > c.ceiling;
        over += isOver ? 1 : 0;
        say(QStringLiteral("%1 (%2 --what %3): %4 instructions, ceiling %5%6\n")
                .arg(c.figure, c.program, c.what, grouped(count), grouped(c.ceiling))
                .arg(isOver ? QStringLiteral("  OVER its ceiling by %1 %")
                                  .arg(100.0 * double(count - c.ceiling) / double(c.ceiling), 0, 'f', 1)
                            : QString()));
    }
    if (update) {
        if (!rewrite(path, ceilings, counts)) {
            say(QStringLiteral("cannot write %1\n").arg(path));
            return 2;
        }
        say(QStringLiteral("Ceilings written afresh in %1: each count with 1 % of room.\n").arg(path));
        return failed == 0 ? 0 : 1;
    }
    if (over > 0)
        say(QStringLiteral("%1 instruction count(s) over their ceiling. A change that must cost more sets the ceilings "
                           "afresh (build/bin/bench_ceilings --update) and says why in its commit.\n")
                .arg(over));
    else if (failed == 0)
        say(QStringLiteral("Every instruction count is within its ceiling.\n"));
    return over == 0 && failed == 0 ? 0 : 1;
}
