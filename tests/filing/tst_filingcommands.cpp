// The filing commands that ask nothing, as the filing folder publishes them,
// run headless on a recording host: each reaches its step on the page, and a
// host that is no filing host runs nothing. The commands with questions are
// the ui part's (tests/filing/ui/tst_filinguicommands.cpp).
#include <QtTest>

#include "common/commandrows.h"
#include "common/scriptedprompter.h"
#include "filing/filingcommands.h"
#include "filing/filinghost.h"

#include <QTemporaryDir>

using commandrows::findCommand;

namespace {

class RecordingFilingHost : public QObject, public FilingHost
{
public:
    QStringList calls;
    void UnsetReFile() override { calls << "UnsetReFile"; }
};

} // namespace

class TestFilingCommands : public QObject
{
    Q_OBJECT
private slots:
    void commandReachesItsRoad_data();
    void commandReachesItsRoad();
    void hostWithoutFilingRunsNothing();
};

void TestFilingCommands::commandReachesItsRoad_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("runFolderBlocked");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // DIRERAD, T1135 and the ReFILE set-up, with and without a run folder,
    // are the ui part's rows: tests/filing/ui/tst_filinguicommands.cpp.
    // The reset writes nothing in the run folder.
    QTest::newRow("ReFILE reset, no run folder")
        << "actionUn_set_Return_for_ReFile" << true << QStringList{"UnsetReFile"} << none;
    QTest::newRow("E-Auth, not offered") << "actionSubmit_E_Auth_former_T1013" << false << none << none;
    QTest::newRow("PAD, not offered") << "actionSubmit_PAD_Pre_authorized_Debit" << false << none << none;
}

void TestFilingCommands::commandReachesItsRoad()
{
    QFETCH(QString, id);
    QFETCH(bool, runFolderBlocked);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, messages);
    QTemporaryDir home;
    const QString blocked = commandrows::unmakeableFolder(home, "run");
    QVERIFY(!blocked.isEmpty());

    const FeatureCommands commands = filingCommands();
    const FeatureCommand* command = findCommand(commands, id);
    QVERIFY(command);
    QVERIFY(command->onReturn);
    ScriptedPrompter prompter;
    RecordingFilingHost host;
    FeatureContext context;
    context.prompter = &prompter;
    context.host = &host;
    context.edition = 2;
    // A folder below a plain file cannot be made.
    context.settings.runFolder = runFolderBlocked ? blocked : home.filePath("run");
    command->run(context);

    QCOMPARE(host.calls, calls);
    QStringList shown;
    for (const PromptRecord& record : prompter.records())
        shown << record.texts.join("\n");
    QCOMPARE(shown, messages);
}

void TestFilingCommands::hostWithoutFilingRunsNothing()
{
    QTemporaryDir home;
    ScriptedPrompter prompter;
    QObject notAPage;
    FeatureContext context;
    context.prompter = &prompter;
    context.host = &notAPage;
    context.settings.runFolder = home.filePath("run");
    for (const FeatureCommand& command : filingCommands())
        command.run(context);
    QVERIFY(prompter.records().isEmpty());
}

QTEST_GUILESS_MAIN(TestFilingCommands)
#include "tst_filingcommands.moc"
