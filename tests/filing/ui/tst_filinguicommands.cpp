// The filing commands whose roads ask questions, as the filing ui part
// publishes them, run headless on a scripted page: each row reaches its own
// road on the context's return (the road's first answer shows which), a road
// that writes in the run folder runs only when the folder can be made, and a
// host that is no return page runs nothing.
#include <QtTest>

#include "common/commandrows.h"
#include "common/modalscript.h"
#include "common/scriptedprompter.h"
#include "common/scriptedreturnhost.h"
#include "filing/ui/DlgFilingTerm.h"
#include "filing/ui/filinguicommands.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>

using commandrows::findCommand;

namespace {

const QString kRunFolderRefused =
    "DirErad/EFile cannot be created and saved into the folder, please check firewall and anti-virus software "
    "settings to unblock voDarevivo.";

// Jean Tremblay's return, single, without a T1135.
void makeJean(CFamilyTaxData& family)
{
    NewReturnBasicData record;
    record.FirstName = CString("Jean");
    record.LastName = CString("Tremblay");
    record.sin = CString("123456782");
    record.dob = QDate(1975, 6, 15);
    record.TaxPronv = 9;
    record.MaritalStatus = 5;
    family.NewData(&record);
    family.Calculate(-1, nullptr);
}

} // namespace

class TestFilingUiCommands : public QObject
{
    Q_OBJECT
private slots:
    void commandReachesItsRoad_data();
    void commandReachesItsRoad();
    void hostWithoutReturnRunsNothing();
};

void TestFilingUiCommands::commandReachesItsRoad_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("runFolderBlocked");
    QTest::addColumn<QString>("termsTitle"); // the terms dialog the road showed; empty: none
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    QTest::newRow("DIRERAD") << "actionInternetFiling" << false << ""
                             << QStringList{"The agency's filing host is not configured: set DIRERADSERVER in "
                                            "gr_path.ini."};
    QTest::newRow("DIRERAD, no run folder") << "actionInternetFiling" << true << "" << QStringList{kRunFolderRefused};
    QTest::newRow("T1135") << "actionFile_T1135_Online" << false << ""
                           << QStringList{"Please add form T1135 into tax return first!"};
    QTest::newRow("T1135, no run folder") << "actionFile_T1135_Online" << true << "" << QStringList{kRunFolderRefused};
    // The set-up asks its terms first; declined, nothing else happens.
    QTest::newRow("ReFILE set-up") << "actionSet_Return_for_ReFile" << false << "ReFile Restrictions" << none;
    QTest::newRow("ReFILE set-up, no run folder")
        << "actionSet_Return_for_ReFile" << true << "" << QStringList{kRunFolderRefused};
}

void TestFilingUiCommands::commandReachesItsRoad()
{
    QFETCH(QString, id);
    QFETCH(bool, runFolderBlocked);
    QFETCH(QString, termsTitle);
    QFETCH(QStringList, messages);
    QTemporaryDir home;
    const QString blocked = commandrows::unmakeableFolder(home, "run");
    QVERIFY(!blocked.isEmpty());

    const FeatureCommands commands = filingUiCommands();
    const FeatureCommand* command = findCommand(commands, id);
    QVERIFY(command);
    QVERIFY(command->onReturn);
    CFamilyTaxData family;
    makeJean(family);
    ScriptedPrompter prompter;
    ScriptedReturnHost page;
    page.filePath = home.filePath("Jean.r24");
    FeatureContext context;
    context.prompter = &prompter;
    context.family = &family;
    context.returnHost = &page;
    context.edition = 2;
    // No agency host is configured; the filing's warnings are not asked about.
    context.settings.filing.noWarningMsg = true;
    // A folder below a plain file cannot be made.
    context.settings.runFolder = runFolderBlocked ? blocked : home.filePath("run");
    QString shownTerms;
    ModalScript script;
    script.add([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgFilingTerm*>(w);
        if (!dlg)
            return false;
        shownTerms = dlg->windowTitle();
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        return true;
    });

    command->run(context);

    QCOMPARE(shownTerms, termsTitle);
    QStringList shown;
    for (const PromptRecord& record : prompter.records())
        shown << record.texts.join("\n");
    QCOMPARE(shown, messages);
    // No road got as far as recording anything on the page.
    QVERIFY(page.movedTo.isEmpty());
    QVERIFY(page.log.isEmpty());
    QVERIFY(page.records.isEmpty());
    QVERIFY(page.history.isEmpty());
    family.FreeData();
}

void TestFilingUiCommands::hostWithoutReturnRunsNothing()
{
    QTemporaryDir home;
    ScriptedPrompter prompter;
    QObject notAPage;
    CFamilyTaxData family;
    makeJean(family);
    FeatureContext context;
    context.prompter = &prompter;
    context.family = &family;
    context.host = &notAPage;
    context.settings.runFolder = home.filePath("run");
    for (const FeatureCommand& command : filingUiCommands())
        command.run(context);
    QVERIFY(prompter.records().isEmpty());
    QVERIFY(!QFileInfo::exists(home.filePath("run")));
    family.FreeData();
}

QTEST_MAIN(TestFilingUiCommands)
#include "tst_filinguicommands.moc"
