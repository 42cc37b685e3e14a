// Every folder of a fresh home is the user's alone, whatever the program
// made it for: after the start, a DirErad filing against the fake agency,
// an Express NOA against the fake agency data service (whose notice goes
// into data/noa1) and a data folder changed in the preferences. The umask
// of the run lets others read what is made with the usual rights, so only
// the program's own care keeps them out.
#include <QtTest>

#include "acceptancefamily.h"
#include "common/callbackport.h"

#include "agencydata/ui/dlgtddentersin.h"
#include "agencydata/ui/dlgtddmain.h"
#include "common/modalscript.h"
#include "companion/forms/fieldchoices.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/core/qwebclient.h"
#include "companion/ui/urlopener.h"
#include "fakes/agency/fakeagencyserver.h"
#include "fakes/agencydataserver.h"
#include "fakes/fakebrowser.h"
#include "fakes/noarenderfake.h"
#include "fakes/testcerts.h"
#include "filing/filingwebclient.h"
#include "filing/ui/direradresultdlg.h"
#include "workspace/filing/filingroadsteps.h"
#include "workspace/preferencedlg.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QRadioButton>
#include <QWizard>

#include <sys/stat.h>

#include <memory>

using namespace acceptance;
using Reply = FakeAgencyDataServer::Reply;

namespace {

class BrowserOpener : public UrlOpener
{
public:
    explicit BrowserOpener(FakeBrowser* browser) : m_browser(browser), m_previous(UrlOpener::install(this)) {}
    ~BrowserOpener() override { UrlOpener::install(m_previous); }
    bool openUrl(const QUrl& url) override { return url.isLocalFile() || m_browser->open(url); }

private:
    FakeBrowser* m_browser;
    UrlOpener* m_previous;
};

QByteArray readFixture(const QString& name)
{
    QFile file(QStringLiteral(VR_TESTS_SOURCE_DIR "/fakes/agencydata/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every folder under root (itself included) whose mode is not 0700, with
// its mode.
QStringList foldersOthersMayRead(const QString& root)
{
    QStringList open;
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString& folder : folders) {
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || (status.st_mode & 07777) != 0700)
            open << QStringLiteral("%1 (%2)").arg(folder).arg(status.st_mode & 07777, 0, 8);
    }
    return open;
}

// How many folders the walk looked at.
int folderCount(const QString& root)
{
    int n = 1;
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

class TestPrivateFolders : public QObject
{
    Q_OBJECT
private slots:
    void everyFolderIsTheUsersAlone();
};

void TestPrivateFolders::everyFolderIsTheUsersAlone()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    // The usual umask: a folder made without care is readable by all.
    const mode_t umaskBefore = ::umask(022);
    struct RestoreUmask
    {
        mode_t mode;
        ~RestoreUmask() { ::umask(mode); }
    } restore{umaskBefore};

    WindowFixture f("DireradSoftwareCode=095\nDireradSoftwareDate=2024-12-13\n");
    QVERIFY(f.ready);
    FakeAgencyDataServer dataService;
    QVERIFY(dataService.start());
    NoaRenderFake renderer;
    QVERIFY(renderer.start());
    FakeAgencyServer agency;
    QVERIFY2(agency.start(), qPrintable(agency.errorString()));
    agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms, AgencyReply::fixture("terms.xml"));
    agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, AgencyReply::fixture("accepted.xml"));
    const quint16 port = ::callbackPort();
    FakeBrowser browser(&dataService, QString::fromLatin1(FakeAgencyDataServer::kTestKey),
                        QStringLiteral("/ebci/awsc/tdd/certtest/auth/start"), port, 2);
    BrowserOpener opener(&browser);
    QVERIFY(QWebClient::addTrustedCaFile(TestCerts::caPem()));
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    FilingWebClient::setDefaultTimeoutSec(5);
    // The test mode's keys that point the program at the fakes.
    CT1AppConfig& config = f.app->m_config;
    config.TDDServiceHostOverride = dataService.hostAndPort();
    config.TDDLoginHostOverride = dataService.hostAndPort();
    config.TDDCallbackPort = QString::number(port);
    config.DIRERADSERVER = agency.hostAndPort();
    config.NOARenderHost = renderer.hostAndPort();
    config.finalize();
    f.app->refreshFeatureSettings();
    const QString home = f.home.path();
    const QString documents = home + "/Documents";

    // The start.
    QCOMPARE(foldersOthersMayRead(documents), QStringList());
    QVERIFY(QFileInfo(QString(f.app->m_config.RetPath)).isDir());

    // A return saved into the data folder and filed: a single taxpayer with
    // every answer the agency asks of a T1 and a refund of instalments.
    NewReturnBasicData record = returnpage::singleRecord();
    record.FirstName = "Jean";
    record.LastName = "Tremblay";
    record.sin = "123456782";
    record.dob = QDate(1975, 6, 15);
    CFamilyTaxData* family = returnpage::newFamily(record);
    TaxData_T1New* t1 = family->getTaxpayer()->GetT1();
    t1->AddressLine1.m_value = CString("100 Wellington St");
    t1->City.m_value = CString("Ottawa");
    t1->MailingProvince.m_value = 9; // Ontario
    t1->PostalCode.m_value = CString("K1A 0A6");
    t1->FirstTimeFilerAnswer.m_value = choices::kNo;
    t1->CitizenshipAnswer.m_value = choices::kYes;
    t1->ElectionsCanadaAnswer.m_value = choices::kNo;
    t1->ForeignPropertyAnswer.m_value = choices::kNo;
    t1->InstalmentsPaid.m_value = 250.0;
    family->Calculate(-1, nullptr);
    Form_Return* page = returnpage::present(f, family);
    QVERIFY(page);
    const QString returnPath = QDir(QString(f.app->m_config.RetPath)).filePath("Jean_Tremblay.r24");
    QVERIFY2(saveAs(f, page, returnPath), qPrintable(f.promptTexts().join(" | ")));
    ModalScript filing;
    // The online-mail offer: signed up already.
    filing.add([](QWidget* w) {
        auto* wizard = qobject_cast<QWizard*>(w);
        if (!wizard)
            return false;
        wizard->findChild<QRadioButton*>("fld_signup_1")->click();
        wizard->button(QWizard::FinishButton)->click();
        return true;
    });
    filing.add([](QWidget* w) {
        auto* dlg = qobject_cast<CDireradResultDlg*>(w);
        if (!dlg)
            return false;
        button(dlg, QDialogButtonBox::Ok)->click();
        return true;
    });
    filing.add(termsDialog(true));
    ResultView result;
    filing.add(resultDialog(&result));
    filing.add([](QWidget* w) {
        auto* wizard = qobject_cast<QWizard*>(w);
        if (!wizard)
            return false;
        wizard->reject();
        return true;
    });
    f.prompter->clear();
    f.prompter->queueButton(Prompt::No); // this year's return only
    // The confirmations before a filing, each accepted (residency and the
    // reminders the return calls for).
    for (int i = 0; i < 8; ++i)
        f.prompter->queueYes(true);
    {
        const ModalGuard guard(60000);
        f.action("actionInternetFiling")->trigger();
    }
    QVERIFY2(filing.pending() == 0, qPrintable(f.promptTexts().join(" | ")));
    QVERIFY2(result.overview.startsWith("Direrad is submitted successfully."), qPrintable(result.overview));
    QCOMPARE(agency.recorder().count(AgencyEndpoint::Direrad, AgencyKind::Return), 1);
    QCOMPARE(foldersOthersMayRead(documents), QStringList());

    // An Express NOA: its notice page is written into data/noa1.
    dataService.setReadyItems(QByteArray(), readFixture("demo-noa-items.xml"));
    dataService.enqueueStage(Reply::StageAccepted);
    dataService.enqueueData(Reply::Ready);
    f.prompter->clear();
    ModalScript noa;
    noa.add([](QWidget* w) {
        auto* dialog = qobject_cast<DlgTDDMain*>(w);
        if (!dialog)
            return false;
        dialog->findChild<QPushButton*>("btnNew")->click();
        dialog->accept();
        return true;
    });
    noa.add(termsDialog(true));
    noa.add([](QWidget* w) {
        auto* entry = qobject_cast<DlgTDDEnterSin*>(w);
        if (!entry)
            return false;
        // Typed over whatever the entry starts with (the open return's S.I.N.).
        entry->edit(0)->selectAll();
        QTest::keyClicks(entry->edit(0), "123 456 782");
        button(entry, QDialogButtonBox::Ok)->click();
        return true;
    });
    {
        const ModalGuard guard(90000);
        f.action("actionExpress_NOA")->trigger();
    }
    QVERIFY2(noa.pending() == 0, qPrintable(f.promptTexts().join(" | ")));
    QCOMPARE(browser.linkProblems(), QStringList());
    const QString notices = QString(f.app->m_config.RetPath) + "/noa1";
    QVERIFY2(QFileInfo(notices).isDir(), qPrintable(notices));
    QVERIFY2(!QDir(notices).entryList(QDir::Files).isEmpty(), qPrintable(f.promptTexts().join(" | ")));
    QCOMPARE(foldersOthersMayRead(documents), QStringList());

    // A data folder that does not exist yet, chosen in the preferences.
    const QString chosen = home + "/Returns/2024/clients";
    f.prompter->clear();
    f.prompter->queueYes(true); // create it
    {
        PreferenceDlg dialog(f.window);
        dialog.edtFolderRetFiles->setText(chosen);
        dialog.edtFolderPdfFiles->setText(chosen + "/pdf");
        f.prompter->queueYes(true);
        dialog.on_btnApply_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(QString(f.app->m_config.RetPath), chosen);
    QFileInfo moved(chosen + "/Jean_Tremblay.r24");
    page->setFilepath(&moved);
    page->saveReturnFile(false);
    QVERIFY(QFileInfo::exists(moved.filePath()));
    QCOMPARE(foldersOthersMayRead(home + "/Returns"), QStringList());
    QCOMPARE(foldersOthersMayRead(documents), QStringList());
    // The walk saw the folders the steps made.
    QVERIFY(folderCount(documents) >= 6); // vodarevivo, 2024, run, ._sys, data, data/noa1
    QWebClient::clearTrustedCaFiles();
    FilingWebClient::setDefaultTimeoutSec(FilingWebClient::DefaultTimeoutSec);
}

QTEST_APPLESS_MAIN(TestPrivateFolders)
#include "tst_privatefolders.moc"
