// The print and e-signature commands as the print ui part publishes them,
// run headless on a scripted page: the print row hands the command to the
// page only when the PDF folder can be made, each e-signature row sends its
// own form, and a host that is no print page runs nothing.
#include <QtTest>

#include "common/commandrows.h"
#include "common/featurecontextfixture.h"
#include "print/printhost.h"
#include "print/ui/printuicommands.h"

#include <QTemporaryDir>

using commandrows::findCommand;

namespace {

// The page as the rows reach it: what was called, in order.
class RecordingPrintPage : public QObject, public PrintHost
{
public:
    QStringList calls;
    void OnFileCreatePdfFile() override { calls << QStringLiteral("print"); }
    void OnSubmitQuillorForm(int formType) override { calls << QStringLiteral("signature %1").arg(formType); }
};

const QString kNoPdfFolder =
    QStringLiteral("voDarevivo cannot open or create the file folder for printable tax form (.pdf) file.");

} // namespace

class TestPrintUiCommands : public QObject
{
    Q_OBJECT
private slots:
    void rowReachesThePage_data();
    void rowReachesThePage();
    void hostWithoutPrintRunsNothing();
};

void TestPrintUiCommands::rowReachesThePage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("pdfFolderBlocked");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("print") << "actionGenerate_Print_pdf_Files" << false << QStringList{"print"} << QStringList();
    QTest::newRow("print, no PDF folder")
        << "actionGenerate_Print_pdf_Files" << true << QStringList() << QStringList{kNoPdfFolder};
    // The e-signature requests print into the folder the road finds itself.
    QTest::newRow("T183") << "actionSend_T183_for_E_Signature" << true << QStringList{"signature 96"}
                          << QStringList();
    QTest::newRow("E-Auth") << "actionSend_E_Auth_for_E_Signature" << false << QStringList{"signature 117"}
                            << QStringList();
}

void TestPrintUiCommands::rowReachesThePage()
{
    QFETCH(QString, id);
    QFETCH(bool, pdfFolderBlocked);
    QTemporaryDir home;
    const QString blocked = commandrows::unmakeableFolder(home, "pdf");
    QVERIFY(!blocked.isEmpty());

    const FeatureCommands commands = printUiCommands();
    const FeatureCommand* command = findCommand(commands, id);
    QVERIFY(command);
    FeatureContextFixture fixture;
    RecordingPrintPage page;
    fixture.context.host = &page;
    // A folder under a plain file cannot be made.
    fixture.context.settings.pdfFolder = pdfFolderBlocked ? blocked : home.filePath("pdf");

    command->run(fixture.context);

    QTEST(page.calls, "calls");
    QStringList told;
    for (const PromptRecord& record : fixture.prompter.records())
        told << record.texts;
    QTEST(told, "told");
    // Nothing of the page's own is asked by the row.
    QCOMPARE(fixture.host.calls, QStringList());
}

void TestPrintUiCommands::hostWithoutPrintRunsNothing()
{
    QTemporaryDir home;
    FeatureContextFixture fixture;
    QObject notAPage;
    fixture.context.host = &notAPage;
    fixture.context.settings.pdfFolder = home.filePath("pdf");
    for (const FeatureCommand& command : printUiCommands())
        command.run(fixture.context);
    QCOMPARE(fixture.prompter.records().size(), 0);
    QVERIFY(!QFileInfo::exists(home.filePath("pdf")));
}

QTEST_MAIN(TestPrintUiCommands)
#include "tst_printuicommands.moc"
