// A change of the settings made the program's own ways reaches the next
// command with nothing more called: the preferences' "Apply Changes", a
// newly recorded client letter and a save of the settings table. Every
// command's context is made from the application's snapshot
// (currentFeatureSettings), so that is what is read here, besides a real
// command that shows it.
#include <QtTest>

#include "app/settingstable.h"
#include "fakereturnpage.h"
#include "windowfixture.h"
#include "workspace/featureenvironment.h"
#include "workspace/preferencedlg.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const char* const kNoPdfFolder = "voDarevivo cannot open or create the file folder for printable tax form (.pdf) file.";

FakeReturnPage* openPage(WindowFixture& f)
{
    auto* page = new FakeReturnPage(f.window->nextReturnNumber());
    f.window->presentReturnPage(page);
    return page;
}

QStringList printAndTell(WindowFixture& f, FakeReturnPage* page)
{
    f.prompter->clear();
    page->calls.clear();
    f.action("actionGenerate_Print_pdf_Files")->trigger();
    return f.promptTexts() + page->calls;
}

} // namespace

class TestSettingsReachCommands : public QObject
{
    Q_OBJECT
private slots:
    // The preferences apply a PDF folder; the folder is then replaced by a
    // plain file. The print command stops on it: it was given the folder
    // applied, not the one the program started with.
    void preferencesApplyReachesThePrintCommand()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        FakeReturnPage* page = openPage(f);
        QCOMPARE(printAndTell(f, page), (QStringList{"save", "OnFileCreatePdfFile"}));

        const QString applied = f.home.filePath("applied-pdf");
        QVERIFY(QDir().mkpath(applied));
        PreferenceDlg dialog(f.window);
        dialog.edtFolderRetFiles->setText(QString());
        dialog.edtFolderPdfFiles->setText(applied);
        dialog.on_btnApply_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QVERIFY(QDir().rmdir(applied));
        QFile blocker(applied);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(printAndTell(f, page), (QStringList{kNoPdfFolder, "save"}));
    }

    // Every preference a feature reads, typed into the dialog and applied.
    void preferencesApplyReachesTheSnapshot()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        PreferenceDlg dialog(f.window);
        dialog.edtFolderRetFiles->setText(QString());
        dialog.edtFolderPdfFiles->setText(QString());
        dialog.edtBusiName->setText("Firm Ltd");
        dialog.edtStreetAddr->setText("1 Main St");
        dialog.edtCity->setText("Ottawa");
        dialog.edtProv->setText("ON");
        dialog.edtPostcode->setText("K1A 0B1");
        dialog.edtPhone->setText("(613)555-0100");
        dialog.edtEFilerID->setText("A9876");
        dialog.edtEFilerPswd->setText("efile-secret");
        dialog.chkPdfSavedWithRet->setChecked(true);
        dialog.chkInclClientLetter->setChecked(true);
        dialog.chkFilingReport->setChecked(true);
        dialog.chkCustomizedClientLetter->setChecked(true);
        dialog.on_btnApply_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const FeatureSettings& s = currentFeatureSettings();
        QCOMPARE(s.preparer.firm, QStringLiteral("Firm Ltd"));
        QCOMPARE(s.preparer.address, QStringLiteral("1 Main St"));
        QCOMPARE(s.preparer.city, QStringLiteral("Ottawa"));
        QCOMPARE(s.preparer.province, QStringLiteral("ON"));
        QCOMPARE(s.preparer.postcode, QStringLiteral("K1A 0B1"));
        QCOMPARE(s.preparer.phone, QStringLiteral("(613)555-0100"));
        QCOMPARE(s.filing.efileNumber, QStringLiteral("A9876"));
        QCOMPARE(s.filing.efilePassword, QStringLiteral("efile-secret"));
        QVERIFY(s.print.pdfBesideReturn);
        QVERIFY(s.print.clientLetterByDefault);
        QVERIFY(s.esign.filingReport);
        QVERIFY(s.esign.customizedClientLetter);
    }

    // A newly fetched client letter: the next command knows its version, the
    // settings table keeps it for the next start, and a later apply of the
    // preferences leaves it as it is.
    void recordedClientLetterVersion()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        const int before = currentFeatureSettings().esign.clientLetterVersion;
        const int version = before + 7;
        recordClientLetterVersion(version);
        QCOMPARE(currentFeatureSettings().esign.clientLetterVersion, version);
        int stored = 0;
        QVERIFY(f.app->m_dbManager.readParameter("CustomizedClientLetter_Ver", stored) > 0);
        QCOMPARE(stored, version);

        PreferenceDlg dialog(f.window);
        dialog.edtFolderRetFiles->setText(QString());
        dialog.edtFolderPdfFiles->setText(QString());
        dialog.on_btnApply_clicked();
        QCOMPARE(currentFeatureSettings().esign.clientLetterVersion, version);
        QVERIFY(f.app->m_dbManager.readParameter("CustomizedClientLetter_Ver", stored) > 0);
        QCOMPARE(stored, version);
    }

    // A save of the settings table is what makes a change of the
    // configuration count: before it, the snapshot is as it was.
    void savedSettingsReachTheSnapshot()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        const QString before = currentFeatureSettings().esign.email;
        f.app->m_config.QuillorEmail = "changed@example.test";
        f.app->m_config.BusinessEFileNum = "B5555";
        QCOMPARE(currentFeatureSettings().esign.email, before);
        QCOMPARE(f.app->saveSettings(Settings::WithPreferences), 0);
        QCOMPARE(currentFeatureSettings().esign.email, QStringLiteral("changed@example.test"));
        QCOMPARE(currentFeatureSettings().filing.efileNumber, QStringLiteral("B5555"));
        CString stored;
        // Test mode keeps the filer number under its own key.
        QVERIFY(f.app->m_dbManager.readParameter("BusinessEFileNumDbg", stored) > 0);
        QCOMPARE(QString(stored), QStringLiteral("B5555"));
    }
};

QTEST_APPLESS_MAIN(TestSettingsReachCommands)
#include "tst_settingsreachcommands.moc"
