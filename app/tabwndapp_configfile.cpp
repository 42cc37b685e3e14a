// What start-up tells when the configuration file was not read whole.
#include "app/tabwndapp.h"

#include "companion/core/messages.h"

#include <QDir>

#include <cstdio>

void TabWndApp::reportConfigFileProblems(const QString& path)
{
    const QStringList problems = m_config.readProblems();
    if (problems.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // Each on its own line of the log and of standard error (a batch run
    // shows no window).
    for (const QString& problem : problems) {
        const QString line = QStringLiteral("configuration file %1 %2").arg(shown, problem);
        WriteRunLogFile(line.toUtf8().constData());
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    promptWarning(nullptr, QStringLiteral("Configuration file"),
                  QStringLiteral("The configuration file %1 was not read whole:\n\n%2\n\nWhat was read is used; "
                                 "correct the file and start the program again.")
                      .arg(shown, problems.join(QLatin1Char('\n'))),
                  Prompt::Ok);
}
