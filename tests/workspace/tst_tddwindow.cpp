// Whole agency-data sessions started from the main window's "Auto-Fill (AFR)"
// and "Express NOA" commands, as the user goes through them: the stored
// records dialog, New/Update, the terms, the S.I.N., the session against the
// fake agency data service with the fake browser coming back to the callback
// port, the notices rendered by the fake rendering service, the records
// stored in the application's database, then View (and Finish) on the row.
#include <QtTest>

#include "agencydata/ui/dlgtddentersin.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "agencydata/ui/dlgtddmain.h"
#include "agencydata/ui/dlgtddprogresswait.h"
#include "agencydata/ui/tdddataentry.h"
#include "common/callbackport.h"
#include "common/modalsteps.h"
#include "companion/core/digest.h"
#include "companion/core/qwebclient.h"
#include "companion/ui/styledwidgets.h"
#include "companion/ui/urlopener.h"
#include "fakes/agencydataserver.h"
#include "fakes/fakebrowser.h"
#include "fakes/noarenderfake.h"
#include "fakes/testcerts.h"
#include "filing/ui/DlgFilingTerm.h"
#include "workspace/returnpagefixture.h"
#include "workspace/tddwindowsteps.h"

#include <QCheckBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTcpServer>
#include <QWizard>

#include <memory>

using Reply = FakeAgencyDataServer::Reply;
using modalsteps::whenModal;
using tddwindowsteps::agreeAndEnter;

namespace {

const char* const kTestKey = "Zc2WmQ7vRx4LpN9kTb6HsJ3dYf8GuA5e";
const char* const kLoginPath = "/ebci/awsc/tdd/certtest/auth/start";
const QString kOurs = QStringLiteral("046454286");
const QString kNoRecord =
    QStringLiteral("No record is found at the CRA system for the S.I.N. entered and the tax year 2024.");

// The agency names a taxpayer by the SHA-256 of the nine digits.
QByteArray identifierOf(const QString& sin)
{
    return QByteArray::fromStdString(SHA256()(sin.toStdString()));
}

QByteArray autoFillItem(const QString& sin)
{
    return "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>" + identifierOf(sin)
           + "</IndividualTaxpayerIdentifier><Slips><T4Slip><SlipTaxYear>2024</SlipTaxYear>"
             "<EmployerName>ACME</EmployerName><Amount boxNumber=\"14\">41000.00</Amount></T4Slip></Slips>"
             "</IndividualIncomeTaxDataItem>";
}

// Without a notice the agency's English summary is empty as well: the item
// carries no message at all.
QByteArray noticeItem(const QString& sin, bool withNotice)
{
    return "<NoticeOfAssessmentItem><IndividualTaxpayerIdentifier>" + identifierOf(sin)
           + "</IndividualTaxpayerIdentifier><AssessmentSummaryText xml:lang=\"en\">"
           + (withNotice ? "Assessed" : "") + "</AssessmentSummaryText>"
           + (withNotice ? QByteArray("<T1Notice><MaskedAccountNumber>XXXXX4286</MaskedAccountNumber>"
                                      "<NetIncome>41000.00</NetIncome></T1Notice>")
                         : QByteArray())
           + "</NoticeOfAssessmentItem>";
}

// The program's URL opener: the agency's login link goes to the fake
// browser, a local page is recorded as the viewer would get it.
class RoutingOpener : public UrlOpener
{
public:
    explicit RoutingOpener(FakeBrowser* browser) : m_browser(browser), m_previous(UrlOpener::install(this)) {}
    ~RoutingOpener() override { UrlOpener::install(m_previous); }
    bool openUrl(const QUrl& url) override
    {
        if (url.isLocalFile()) {
            pages << url;
            return true;
        }
        return m_browser->open(url);
    }
    QList<QUrl> pages;

private:
    FakeBrowser* m_browser;
    UrlOpener* m_previous;
};

// The program with a return of our taxpayer presented, then the fakes,
// which need the application, and the program pointed at them as the test
// mode's configuration keys point it. kind: 1 Auto-fill, 2 Express NOA.
struct AgencyWindow
{
    explicit AgencyWindow(short kind) : window("DireradSoftwareCode=095\n"), port(callbackPort())
    {
        agency = std::make_unique<FakeAgencyDataServer>();
        started = agency->start() && render.start() && QWebClient::addTrustedCaFile(TestCerts::caPem());
        browser = std::make_unique<FakeBrowser>(agency.get(), kTestKey, QString::fromLatin1(kLoginPath), port, kind);
        opener = std::make_unique<RoutingOpener>(browser.get());
        CT1AppConfig& config = window.app->m_config;
        config.TDDServiceHostOverride = agency->hostAndPort();
        config.TDDLoginHostOverride = agency->hostAndPort();
        config.TDDCallbackPort = QString::number(port);
        config.NOARenderHost = render.hostAndPort();
        config.finalize();
        window.app->refreshFeatureSettings();
        NewReturnBasicData record = returnpage::singleRecord();
        record.sin = kOurs;
        page = returnpage::present(window, returnpage::newFamily(record));
    }
    ~AgencyWindow()
    {
        opener.reset();
        browser.reset();
        agency.reset();
        QWebClient::clearTrustedCaFiles();
    }

    QStringList shown() const { return window.promptTexts(); }

    WindowFixture window;
    quint16 port;
    std::unique_ptr<FakeAgencyDataServer> agency;
    NoaRenderFake render;
    bool started = false;
    std::unique_ptr<FakeBrowser> browser;
    std::unique_ptr<RoutingOpener> opener;
    Form_Return* page = nullptr;
};

QStringList rowsOf(const DlgTDDMain* dialog)
{
    QStringList rows;
    const QAbstractItemModel* model = dialog->tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + " " + model->index(row, 2).data().toString();
    return rows;
}

void selectSin(DlgTDDMain* dialog, const QString& sin)
{
    QTableView* table = dialog->tableView();
    for (int row = 0; row < table->model()->rowCount(); ++row)
        if (table->model()->index(row, 0).data().toString() == sin)
            table->selectRow(row);
}

// Goes to the wizard's last page and presses Finish.
void finishWizard(QString* finishText = nullptr, int* pages = nullptr)
{
    whenModal<QWizard>([finishText, pages](QWizard* wizard) {
        if (pages)
            *pages = wizard->pageIds().size();
        while (wizard->currentId() != wizard->pageIds().last())
            wizard->next();
        if (finishText)
            *finishText = wizard->buttonText(QWizard::FinishButton);
        wizard->accept();
    });
}

int autoFilledSlips(Form_Return* page)
{
    int n = 0;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : page->familyData()->getTaxpayer()->m_slipList)
        n += item->data->isAutoFilled() ? 1 : 0;
    return n;
}

// A stored row as a session stores it, written straight into the
// program's database (its schema, its connection).
int storeRecordRow(QSqlDatabase& db, const QString& sin, const QByteArray& item, const QByteArray& html)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert or ignore into tb_taxpayers (sin) values (:sin)"));
    q.bindValue(QStringLiteral(":sin"), sin);
    q.exec();
    q.prepare(QStringLiteral("select id from tb_taxpayers where sin=:sin"));
    q.bindValue(QStringLiteral(":sin"), sin);
    if (!q.exec() || !q.next())
        return -1;
    const int uid = q.value(0).toInt();
    q.prepare(QStringLiteral("insert into tb_taxdata (uid, create_time, data1, html1, taxyear) "
                             "values (:u, :t, :d, :h, 2024)"));
    q.bindValue(QStringLiteral(":u"), uid);
    q.bindValue(QStringLiteral(":t"), QStringLiteral("2025-03-01 10:00:00"));
    q.bindValue(QStringLiteral(":d"), QString::fromUtf8(item));
    q.bindValue(QStringLiteral(":h"), QString::fromUtf8(html));
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

} // namespace

class TestTddWindow : public QObject
{
    Q_OBJECT
private slots:
    // Auto-fill from the window: one not-ready poll, then the data; the row
    // is stored and listed; View and Finish fill the return; a second apply
    // asks first and leaves one set of slips.
    void autoFillSessionFillsTheReturn()
    {
        AgencyWindow w(1);
        QVERIFY(w.started);
        QVERIFY(w.page);
        w.agency->setReadyItems(autoFillItem(kOurs), QByteArray());
        w.agency->enqueueStage(Reply::StageAccepted);
        w.agency->enqueueData(Reply::NotReady);
        w.agency->enqueueData(Reply::Ready);
        const QString statusBefore = returnpage::statusText(w.window);

        QStringList rowsBefore, rowsAfter;
        QString finishText;
        int pages = 0;
        QStringList shownAfterSession, slipRowsAfterFirst;
        int slipsAfterFirst = -1;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            rowsBefore = rowsOf(dialog);
            agreeAndEnter("046 454 286");
            dialog->on_btnNew_clicked();
            rowsAfter = rowsOf(dialog);
            shownAfterSession = w.shown();

            selectSin(dialog, kOurs);
            finishWizard(&finishText, &pages);
            dialog->on_btnView_clicked();
            slipsAfterFirst = autoFilledSlips(w.page);
            slipRowsAfterFirst = returnpage::rowLabels(w.page->folderView()->slipsItem());

            w.window.prompter->clear();
            w.window.prompter->queueYes(true); // replace the earlier Auto-Fill
            finishWizard();
            dialog->on_btnView_clicked();
            dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        w.window.action("actionAuto_Fill_AFR")->trigger();

        QCOMPARE(rowsBefore, QStringList());
        QCOMPARE(rowsAfter, QStringList{kOurs + " 2024"});
        QCOMPARE(shownAfterSession, QStringList());
        QCOMPARE(w.browser->linkProblems(), QStringList());
        int dataRequests = 0;
        for (const auto& request : w.agency->requests())
            dataRequests += request.stage ? 0 : 1;
        QCOMPARE(dataRequests, 2); // the not-ready poll, then the data

        QCOMPARE(pages, 3);
        QCOMPARE(finishText, QString("Auto-Fill Return"));
        QCOMPARE(slipsAfterFirst, 1);
        QVERIFY2(slipRowsAfterFirst.size() == 1 && slipRowsAfterFirst.first().endsWith(" by Auto-Fill"),
                 qPrintable(slipRowsAfterFirst.join(" | ")));
        QCOMPARE(w.page->familyData()->getTaxpayer()->GetT1()->line15000TotalIncome.m_value, 41000.0);
        const QString statusAfter = returnpage::statusText(w.window);
        QVERIFY2(statusAfter != statusBefore && statusAfter.contains("41,000.00"), qPrintable(statusAfter));

        // The second apply asked before replacing, and left one set.
        QVERIFY2(w.window.prompter->records().size() >= 1
                     && w.window.prompter->records().first().texts.join(' ').contains("already holds tax data"),
                 qPrintable(w.shown().join(" | ")));
        QCOMPARE(autoFilledSlips(w.page), 1);
        QCOMPARE(int(w.page->familyData()->getTaxpayer()->m_slipList.size()), 1);
        QCOMPARE(w.page->familyData()->getTaxpayer()->GetT1()->line15000TotalIncome.m_value, 41000.0);
    }


    // A stored record of two T5008 sales applied; the preparer corrects
    // Alpha's cost (the slip's 6,000 is 9,000) and applies the record again.
    // The question before the second apply says what becomes of changed and
    // unchanged rows, and each sale counts once:
    //   13199 = 10,000 + 3,000 = 13,000;
    //   13200 = (10,000 - 9,000) + (3,000 - 2,000) = 2,000.
    // (Alpha's copy beside the correction made them 23,000 and 6,000.)
    void reappliedSalesCountOnce()
    {
        AgencyWindow w(1);
        QVERIFY(w.page);
        auto t5008 = [](const char* security, const char* quantity, const char* cost, const char* proceeds) {
            return QByteArray("<T5008Slip><SlipTaxYear>2024</SlipTaxYear><IssuerName>North Broker</IssuerName>")
                   + "<Amount boxNumber=\"16\">" + quantity + "</Amount><Amount boxNumber=\"17\">" + security
                   + "</Amount><Amount boxNumber=\"20\">" + cost + "</Amount><Amount boxNumber=\"21\">" + proceeds
                   + "</Amount></T5008Slip>";
        };
        const QByteArray item = "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>" + identifierOf(kOurs)
                                + "</IndividualTaxpayerIdentifier><Slips>"
                                + t5008("Alpha Corp", "100", "6000.00", "10000.00")
                                + t5008("Beta Fund", "50", "2000.00", "3000.00") + "</Slips></IndividualIncomeTaxDataItem>";
        QVERIFY(storeRecordRow(w.window.app->m_dbManager.db(), kOurs, item, "<h3>T5008</h3>") > 0);
        CFamilyTaxData* family = w.page->familyData();
        auto schedule3 = [family] {
            return qobject_cast<TaxData_Sch3*>(family->getTaxpayer()->GetFormData(FORM_SCH3, false));
        };
        int rowsAfterFirst = -1;
        double gainAfterEdit = -1;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            selectSin(dialog, kOurs);
            finishWizard();
            dialog->on_btnView_clicked();
            TaxData_Sch3* sch3 = schedule3();
            if (!sch3)
                return;
            rowsAfterFirst = sch3->equityEntryRows();
            bool changed = false;
            QString problem;
            sch3->setCellText(0, 3, QStringLiteral("9000"), changed, problem);
            family->Calculate(-1, nullptr);
            gainAfterEdit = sch3->line13200SharesGain.m_value;

            w.window.prompter->clear();
            w.window.prompter->queueYes(true); // apply again
            finishWizard();
            dialog->on_btnView_clicked();
            if (dialog->isVisible())
                dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        w.window.action("actionAuto_Fill_AFR")->trigger();

        QCOMPARE(rowsAfterFirst, 2);
        QCOMPARE(gainAfterEdit, 2000.0);
        const QString question = QStringLiteral(
            "This return already holds tax data of an earlier Auto-Fill. Applying again replaces the slips and "
            "amounts it brought in: your changes to those slips and amounts are lost.\n\nThe sales it made into "
            "Schedule 3 rows are replaced only where you have not changed the row. A row you changed stays as you "
            "left it, and its T5008 sale is not added again beside it.\n\nDo you want to continue?");
        const QStringList shown = w.shown();
        QVERIFY2(shown.contains(question), qPrintable(shown.join(" | ")));
        QVERIFY2(shown.join(" | ").contains(
                     "The T5008 Statement of Securities Transactions (slip 1 of the record, Alpha Corp) was not added "
                     "to Schedule 3 again: its row there, which you changed, is kept as you left it."),
                 qPrintable(shown.join(" | ")));
        TaxData_Sch3* sch3 = schedule3();
        QVERIFY(sch3);
        QCOMPARE(sch3->equityEntryRows(), 2);
        QCOMPARE(sch3->line13100SharesProceeds.m_value, 13000.0);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2000.0);
        QCOMPARE(family->getTaxpayer()->GetT1()->line12700TaxableCapitalGains.m_value, 1000.0);
    }

    // A stored record within the guard's bounds whose T4 names its employer
    // with 30 MB (60 MB in all with a box 14 of 30 million digits) is read
    // beside the window and bounded before anything reaches the return:
    // with that box 14 it is refused with the reason and the return stays as
    // it was; with a box 14 a money field holds, the name is cut to its 60
    // characters, said, and the slip applied. Either way the window repaints
    // within a second (its picture is kept) and the tree's rows are short.
    void hugeStoredRecordIsBoundedInTheWindow_data()
    {
        QTest::addColumn<QByteArray>("box14");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("applied");
        QTest::newRow("box 14 of 30 million digits")
            << QByteArray(30000000, '9')
            << "The stored tax data cannot be applied: The T4 Statement of Remuneration Paid (slip 1 of the record): its box 14 holds an "
               "amount of 30000000 digits; the return holds amounts of at most 13 digits before the decimal point."
            << false;
        QTest::newRow("box 14 of 41000.00")
            << QByteArray("41000.00")
            << "The T4 Statement of Remuneration Paid (slip 1 of the record): its EmployerName was 30000000 bytes long: only its first 60 "
               "characters are kept."
            << true;
    }
    void hugeStoredRecordIsBoundedInTheWindow()
    {
        QFETCH(QByteArray, box14);
        QFETCH(QString, told);
        QFETCH(bool, applied);
        AgencyWindow w(1);
        QVERIFY(w.page);
        const QByteArray name(30000000, 'N');
        QByteArray item = "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>" + identifierOf(kOurs)
                          + "</IndividualTaxpayerIdentifier><Slips><T4Slip><SlipTaxYear>2024</SlipTaxYear>"
                            "<EmployerName>" + name + "</EmployerName><Amount boxNumber=\"14\">" + box14
                          + "</Amount></T4Slip></Slips></IndividualIncomeTaxDataItem>";
        // The report as stored with it: as large as the name.
        QVERIFY(storeRecordRow(w.window.app->m_dbManager.db(), kOurs, item,
                               "<h3>T4</h3><p>Employer: " + name + "</p>") > 0);
        item.clear();
        const double incomeBefore = w.page->familyData()->getTaxpayer()->GetT1()->line15000TotalIncome.m_value;

        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            selectSin(dialog, kOurs);
            finishWizard();
            dialog->on_btnView_clicked();
            if (dialog->isVisible())
                dialog->accept();
        });
        modalsteps::closeModalLater(120000);
        w.window.action("actionAuto_Fill_AFR")->trigger();

        const QStringList shown = w.shown();
        QVERIFY2(shown.join(" | ").contains(told), qPrintable(shown.join(" | ").left(2000)));
        QCOMPARE(autoFilledSlips(w.page), applied ? 1 : 0);
        const double income = w.page->familyData()->getTaxpayer()->GetT1()->line15000TotalIncome.m_value;
        QCOMPARE(income, applied ? 41000.0 : incomeBefore);
        const QStringList slipRows = returnpage::rowLabels(w.page->folderView()->slipsItem());
        for (const QString& row : slipRows)
            QVERIFY2(row.size() <= 200, qPrintable(row.left(300)));
        if (applied)
            QCOMPARE(slipRows, QStringList{"T4 Statement of Remuneration Paid - " + QString(60, 'N') + " by Auto-Fill"});

        // The window paints its whole picture, every text in it bounded (the
        // rows above); how long that takes is a benchmark's business.
        const QPixmap picture = w.window.window->grab();
        QVERIFY(!picture.isNull());
        picture.save(modalsteps::artefactPath(QStringLiteral("tdd-window-huge-record-%1.png").arg(applied ? "cut" : "refused")));
    }

    // A session whose reply holds nothing for the S.I.N. asked: the user is
    // told so, and the table stays as it was.
    void sessionStoringNothingSaysSo()
    {
        AgencyWindow w(1);
        QVERIFY(w.started);
        w.agency->setReadyItems(autoFillItem("130692544"), QByteArray()); // another taxpayer's
        w.agency->enqueueStage(Reply::StageAccepted);
        w.agency->enqueueData(Reply::Ready);

        QStringList rowsBefore, rowsAfter;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            rowsBefore = rowsOf(dialog);
            agreeAndEnter(kOurs);
            dialog->on_btnNew_clicked();
            rowsAfter = rowsOf(dialog);
            dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        w.window.action("actionAuto_Fill_AFR")->trigger();

        QCOMPARE(w.shown(), QStringList{kNoRecord});
        QCOMPARE(rowsAfter, rowsBefore);
        QCOMPARE(w.browser->linkProblems(), QStringList());
        QCOMPARE(autoFilledSlips(w.page), 0);
    }

    // Express NOA with a notice: its rendered page is stored, and View hands
    // the page to the viewer as a local file.
    void noticeSessionStoresAPageViewOpens()
    {
        AgencyWindow w(2);
        QVERIFY(w.started);
        w.agency->setReadyItems(QByteArray(), noticeItem(kOurs, true));
        w.agency->enqueueStage(Reply::StageAccepted);
        w.agency->enqueueData(Reply::Ready);

        QStringList rowsAfter;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            agreeAndEnter(kOurs);
            dialog->on_btnNew_clicked();
            rowsAfter = rowsOf(dialog);
            selectSin(dialog, kOurs);
            dialog->on_btnView_clicked();
            dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        w.window.action("actionExpress_NOA")->trigger();

        QCOMPARE(rowsAfter.size(), 1);
        QVERIFY(rowsAfter.first().startsWith(kOurs + " "));
        QCOMPARE(w.render.posts().size(), 1);
        QCOMPARE(w.opener->pages.size(), 1);
        const QString page = w.opener->pages.first().toLocalFile();
        QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), NoaRenderFake::defaultPage());
        QVERIFY2(!w.shown().join(' ').contains(kNoRecord), qPrintable(w.shown().join(" | ")));
    }

    // Express NOA without a notice: the session ends with the agency's word
    // that there is no message for the taxpayer, and View shows it again.
    void noticeSessionWithoutNoticeSaysSo()
    {
        AgencyWindow w(2);
        QVERIFY(w.started);
        w.agency->setReadyItems(QByteArray(), noticeItem(kOurs, false));
        w.agency->enqueueStage(Reply::StageAccepted);
        w.agency->enqueueData(Reply::Ready);

        QStringList shownAfterSession;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            agreeAndEnter(kOurs);
            dialog->on_btnNew_clicked();
            shownAfterSession = w.shown();
            selectSin(dialog, kOurs);
            dialog->on_btnView_clicked();
            dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        w.window.action("actionExpress_NOA")->trigger();

        const QString message = QStringLiteral("For tax payer (S.I.N. 046454286), no message presents.");
        QCOMPARE(shownAfterSession, QStringList{message});
        // The stored message keeps only the S.I.N.'s last four digits.
        QCOMPARE(w.shown(),
                 QStringList({message, QStringLiteral("For tax payer (S.I.N. xxxxx4286), no message presents.")}));
        QVERIFY(w.opener->pages.isEmpty());
        QCOMPARE(w.render.posts().size(), 0);
    }

    // Express NOA whose reply repeats the taxpayer's notice 3,000 times: the
    // session stores it once and says one record was saved; once the login
    // is done the progress window says so, without the login's address.
    void noticeSessionOfARepeatedNoticeTellsOne()
    {
        AgencyWindow w(2);
        QVERIFY(w.started);
        QByteArray items;
        for (int i = 0; i < 3000; ++i)
            items += noticeItem(kOurs, true);
        w.agency->setReadyItems(QByteArray(), items);
        w.agency->enqueueStage(Reply::StageAccepted);
        w.agency->enqueueData(Reply::Ready);

        QString status, detail;
        bool linkShown = true;
        QStringList rowsAfter, shownAfterSession;
        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            agreeAndEnter(kOurs);
            whenModal<DlgTDDProgressWait>([&](DlgTDDProgressWait* progress) {
                // What the window shows once the records are saved.
                auto* watch = new QTimer(progress);
                QObject::connect(watch, &QTimer::timeout, progress, [&, watch, progress] {
                    const QString text = progress->findChild<QLabel*>("lblStatus")->text();
                    if (!text.contains("record(s) saved"))
                        return;
                    watch->stop();
                    status = text;
                    detail = progress->findChild<QLabel*>("lblDetail")->text();
                    linkShown = progress->findChild<QWidget*>("linkRow")->isVisible();
                    progress->grab().save(modalsteps::artefactPath("tdd-notice-session-saved.png"));
                });
                watch->start(100);
            });
            dialog->on_btnNew_clicked();
            rowsAfter = rowsOf(dialog);
            shownAfterSession = w.shown();
            dialog->accept();
        });
        modalsteps::closeModalLater(120000);
        w.window.action("actionExpress_NOA")->trigger();

        QCOMPARE(status, QStringLiteral("1 record(s) saved into tax data locally (1001)."));
        QCOMPARE(detail, QStringLiteral("You have logged in to CRA portal; the data is being received and saved."));
        QVERIFY(!linkShown);
        QCOMPARE(rowsAfter.size(), 1);
        QVERIFY(rowsAfter.first().startsWith(kOurs + " "));
        QCOMPARE(w.render.posts().size(), 1);
        QVERIFY2(!shownAfterSession.join(' ').contains(kNoRecord), qPrintable(shownAfterSession.join(" | ")));
    }
};

QTEST_APPLESS_MAIN(TestTddWindow)
#include "tst_tddwindow.moc"
