// The terms step against the fake agency: the user's answer, the box told
// on failure, and exactly one request per step.
#include <QtTest>

#include "companion/core/prompter.h"
#include "companion/core/qwebclient.h"
#include "companion/core/quietprompter.h"
#include "companion/ui/styledwidgets.h"
#include "fakes/agency/fakeagencyserver.h"
#include "filing/filingexchangesettings.h"
#include "filing/ui/DlgFilingTerm.h"
#include "filing/ui/direradtermsstep.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class RecordingPrompter : public QuietPrompter
{
public:
    Prompt::StandardButton messageBox(QWidget* parent, const MessageBoxRequest& request) override
    {
        texts << request.text;
        informative << request.informativeText;
        return QuietPrompter::messageBox(parent, request);
    }
    QStringList texts;
    QStringList informative;
};

} // namespace

class TestDireradTermsStep : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void answers_data();
    void answers();
    void failures_data();
    void failures();
    void reFileLinkOnTheAgencySite_data();
    void reFileLinkOnTheAgencySite();

private:
    FilingExchangeSettings settings(const QString& host);
    FakeAgencyServer m_agency;
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter;
    Prompter* m_before = nullptr;
};

void TestDireradTermsStep::initTestCase()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    QVERIFY2(m_agency.start(), qPrintable(m_agency.errorString()));
    m_before = Prompter::install(&m_prompter);
}

void TestDireradTermsStep::cleanupTestCase()
{
    Prompter::install(m_before);
}

FilingExchangeSettings TestDireradTermsStep::settings(const QString& host)
{
    FilingExchangeSettings s;
    s.direradHost = host;
    s.resultFilePath = m_dir.filePath("netfileresult.txt");
    return s;
}

void TestDireradTermsStep::answers_data()
{
    QTest::addColumn<bool>("refile");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("dialogResult");
    QTest::newRow("agreed") << false << true << 0 << 1;
    QTest::newRow("declined") << false << false << 10 << 2;
    QTest::newRow("refile agreed") << true << true << 0 << 1;
}

void TestDireradTermsStep::answers()
{
    QFETCH(bool, refile);
    QFETCH(bool, agree);
    QFETCH(int, result);
    QFETCH(int, dialogResult);
    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Any, AgencyReply::fixture("terms.xml"));

    QString title, link;
    // The dialog opens after the reply: answer it once it is there.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dlg = qobject_cast<DlgFilingTerm*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll.stop();
        title = dlg->windowTitle();
        link = dlg->ui()->lblLink->text();
        if (agree) {
            dlg->ui()->fld_bAgree->setChecked(true);
            dlg->ui()->buttonBox->button(QDialogButtonBox::Ok)->click();
        } else {
            dlg->ui()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        }
    });
    poll.start(10);
    int answer = 0;
    QCOMPARE(DireradSOAP_request1(answer, refile, nullptr, settings(m_agency.hostAndPort())), result);
    QCOMPARE(answer, dialogResult);
    QCOMPARE(m_agency.recorder().count(), 1);
    QVERIFY(m_agency.recorder().requests().first().hasElement(refile ? "RefileTermsAndConditionsRequest"
                                                                     : "TermsAndConditionsRequest"));
    QVERIFY(!title.isEmpty());
    QVERIFY(title != "PpgAT1Filing_Term");
    if (refile)
        QVERIFY(link.contains("refile-terms-conditions-privacy-notice.html"));
    // Both terms link to the agency's site as its reply names it (the
    // fake's "www.taxagency.example"), shown as the address itself.
    QVERIFY2(link.contains("href=\"https://www.taxagency.example/"), qPrintable(link));
}

void TestDireradTermsStep::reFileLinkOnTheAgencySite_data()
{
    QTest::addColumn<QString>("agencyLink");
    QTest::addColumn<QString>("expected");
    const QString path = "/en/revenue-agency/services/e-services/e-services-individuals/direrad-overview/"
                         "refile-terms-conditions-privacy-notice.html";
    QTest::newRow("agency page") << "https://www.taxagency.example/direrad/terms.html"
                                 << "https://www.taxagency.example" + path;
    QTest::newRow("test host with port") << "https://127.0.0.1:8443/terms?x=1" << "https://127.0.0.1:8443" + path;
    QTest::newRow("no link") << "" << "https://www.canada.ca" + path;
    QTest::newRow("plain http") << "http://www.taxagency.example/terms.html" << "https://www.canada.ca" + path;
    QTest::newRow("not an address") << "terms" << "https://www.canada.ca" + path;
}

void TestDireradTermsStep::reFileLinkOnTheAgencySite()
{
    QFETCH(QString, agencyLink);
    QFETCH(QString, expected);
    QCOMPARE(reFileTermsLink(agencyLink), expected);
}

void TestDireradTermsStep::failures_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("code");
    QTest::newRow("busy page") << true
                               << "CRA's service may be busy or closed for maintenance: choose \"DirErad to CRA\" "
                                  "again later. The filing result file keeps the details (code 51).";
    QTest::newRow("nothing listening") << false
                                       << "Check the Internet connection, and that no firewall or proxy keeps the "
                                          "program from CRA, then choose \"DirErad to CRA\" again. The filing "
                                          "result file keeps the details (code -50).";
}

// Nothing of the return goes before the terms: the user reads that nothing
// was sent and nothing is filed, by which road, and beneath it why, with
// the code the filing result file records.
void TestDireradTermsStep::failures()
{
    QFETCH(bool, listening);
    QFETCH(QString, code);
    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Any, AgencyReply::fixture("busy.html"));
    m_prompter.texts.clear();
    m_prompter.informative.clear();
    int answer = 7;
    const int result = DireradSOAP_request1(answer, false, nullptr,
                                            settings(listening ? m_agency.hostAndPort() : "127.0.0.1:1"));
    QCOMPARE(result, listening ? 51 : -50);
    QCOMPARE(answer, 7);
    QCOMPARE(m_prompter.texts,
             QStringList{"DirErad to CRA: Nothing was sent to CRA, so nothing is filed: you can file again once the "
                         "connection works. The return and its filing status are unchanged."});
    const QString why = listening ? QStringLiteral("CRA's filing service answered, but not with its terms and "
                                                   "conditions.")
                                  : QStringLiteral("CRA's filing service could not be reached: connection refused "
                                                   "by 127.0.0.1:1.");
    QVERIFY2(m_prompter.informative.value(0).startsWith(why), qPrintable(m_prompter.informative.value(0)));
    QVERIFY2(m_prompter.informative.value(0).endsWith("\n\n" + code), qPrintable(m_prompter.informative.value(0)));
    // The exchange's own codes stay in the filing result file.
    QVERIFY2(!m_prompter.informative.value(0).contains("Msg:"), qPrintable(m_prompter.informative.value(0)));
    QVERIFY2(!m_prompter.informative.value(0).contains("Direrad Term"), qPrintable(m_prompter.informative.value(0)));
}

QTEST_MAIN(TestDireradTermsStep)
#include "tst_direradtermsstep.moc"
