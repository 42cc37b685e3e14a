// An EFILE filing by a tax preparer, without a window: the submission's OK
// answered by a script, the return sent to the fake agency under the
// preparer's credentials, and what the road hands back, records and shows
// for each way it ends. The request is read back as the agency received it.
#include <QtTest>

#include "common/filingoutcomerecorder.h"
#include "common/scriptedprompter.h"
#include "companion/core/qwebclient.h"
#include "efilefixture.h"
#include "fakes/agency/fakeagencyserver.h"
#include "filing/efilesending.h"
#include "filing/filingoutcome.h"
#include "filing/filingwebclient.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

#include <QTemporaryDir>

#include <memory>

Q_DECLARE_METATYPE(AgencyReply)
Q_DECLARE_METATYPE(DireradOutcome)

namespace {

const char* const kPassword = "Pw7-secret";

AgencyReply acceptedReply()
{
    return AgencyReply::efileEnvelope("<t1ersp:EfileReturnResponse><ResultCode>0</ResultCode><TransmissionNumber>EF2024-0001"
                    "</TransmissionNumber><t1ersp:CvIndicator>24</t1ersp:CvIndicator><t1rsp:FileReturnResponse>"
                    "<t1rsp:Confirmation><t1rsp:EnglishMessage><t1rsp:MessageText>The return has been accepted."
                    "</t1rsp:MessageText></t1rsp:EnglishMessage></t1rsp:Confirmation></t1rsp:FileReturnResponse>"
                    "</t1ersp:EfileReturnResponse>");
}

AgencyReply refusedReply()
{
    return AgencyReply::efileEnvelope("<t1ersp:EfileReturnResponse><ResultCode>300</ResultCode><t1rsp:FileReturnResponse>"
                    "<t1rsp:Rejection><t1rsp:EnglishMessage><t1rsp:MessageText>The return has been rejected."
                    "</t1rsp:MessageText></t1rsp:EnglishMessage></t1rsp:Rejection></t1rsp:FileReturnResponse>"
                    "</t1ersp:EfileReturnResponse>");
}

// The preparer as a script: what was asked and shown is kept.
class ScriptedPreparer : public SendingQuestions
{
public:
    QStringList asked;
    FilingResultReport shown;
    int waits = 0; // open waits: back to 0 once sending ended

    QString testCaseText() override
    {
        asked << "test case";
        return QStringLiteral("7");
    }
    void showResult(const FilingResultReport& report) override
    {
        asked << "result";
        shown = report;
        if (waits != 0)
            asked << "result shown while waiting";
    }
    QWidget* promptParent() const override { return nullptr; }
    void waiting(bool on) override { waits += on ? 1 : -1; }
};

// How the case is set up.
enum class Setup { AsIs, NoNumber, NoPassword, NoT183, NothingListening };

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestEfileSending : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endings_data();
    void endings();

private:
    FakeAgencyServer m_agency;
};

void TestEfileSending::initTestCase()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    QVERIFY2(m_agency.start(), qPrintable(m_agency.errorString()));
}

void TestEfileSending::endings_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<AgencyReply>("reply");
    QTest::addColumn<DireradOutcome>("outcome");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("sent");      // requests the agency received
    QTest::addColumn<QString>("told");  // found in the one message box; empty: none
    QTest::addColumn<QString>("cause"); // the start of the cause shown; empty: none
    QTest::addColumn<int>("records");   // filing records sent
    const QStringList whole{"test case", "result"};
    const QString noCredentials =
        "Please enter EFiler ID/password and RepID into preference from menu Start | Preference.";

    QTest::newRow("accepted") << Setup::AsIs << acceptedReply() << DireradOutcome::Accepted << "EF2024-0001"
                              << whole << 1 << "" << "" << 1;
    QTest::newRow("refused") << Setup::AsIs << refusedReply() << DireradOutcome::Refused << "code=300" << whole << 1
                             << "" << "" << 1;
    QTest::newRow("nothing listening") << Setup::NothingListening << AgencyReply() << DireradOutcome::NotSent << ""
                                       << whole << 0 << "" << "connection refused by 127.0.0.1:1" << 0;
    QTest::newRow("closed after sending") << Setup::AsIs << AgencyReply::closeAfterRead()
                                          << DireradOutcome::OutcomeUnknown << "" << whole << 1 << ""
                                          << "The TLS/SSL connection has been closed" << 0;
    QTest::newRow("no number") << Setup::NoNumber << acceptedReply() << DireradOutcome::NotSent << "" << QStringList()
                               << 0 << noCredentials << "" << 0;
    QTest::newRow("no password") << Setup::NoPassword << acceptedReply() << DireradOutcome::NotSent << ""
                                 << QStringList() << 0 << noCredentials << "" << 0;
    QTest::newRow("no T183") << Setup::NoT183 << acceptedReply() << DireradOutcome::NotSent << "" << QStringList() << 0
                             << "no T183 form" << "" << 0;
}

void TestEfileSending::endings()
{
    QFETCH(Setup, setup);
    QFETCH(AgencyReply, reply);
    QFETCH(DireradOutcome, outcome);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, asked);
    QFETCH(int, sent);
    QFETCH(QString, told);
    QFETCH(QString, cause);
    QFETCH(int, records);

    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Efile, AgencyKind::Any, reply);
    FilingWebClient::setDefaultTimeoutSec(5);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FilingOutcomeRecorder recorded;

    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    if (setup != Setup::NoT183) {
        STRUCT_FORMDATA_ITEM_2004* item = family.getTaxpayer()->NewFormDataItem(FORM_T183, 0, true, 0, true);
        QVERIFY(item);
    }
    CString xml;
    CString problem;
    QCOMPARE(CreateElectronicFile(family, xml, efilefixture::kEfile, &problem), 0);

    DireradSubmissionRequest request;
    request.family = &family;
    request.xml = &xml;
    request.name = CString("Jean Tremblay");
    request.status = CString("[Refund]=0.00");
    DireradSubmissionSettings& s = request.settings;
    // Port 1 on the loopback: nothing listens there.
    s.exchange.efileHost = setup == Setup::NothingListening ? QStringLiteral("127.0.0.1:1") : m_agency.hostAndPort();
    s.exchange.direradHost = QStringLiteral("127.0.0.1:1");
    s.exchange.testMode = true;
    s.exchange.resultFilePath = dir.filePath("netfileresult.ws");
    s.filingLogPath = dir.filePath("netfilelog.txt");
    recorded.attachTo(s);
    s.efileNumber = CString(setup == Setup::NoNumber ? "" : "K1234");
    s.efilePassword = CString(setup == Setup::NoPassword ? "" : kPassword);

    ScriptedPreparer preparer;
    const DireradSubmissionResult result = sendEfileReturn(request, preparer);

    QCOMPARE(result.outcome, outcome);
    QCOMPARE(QString(result.confirmation), confirmation);
    QCOMPARE(preparer.asked, asked);
    QCOMPARE(preparer.waits, 0);
    QCOMPARE(m_agency.recorder().count(), sent);
    QCOMPARE(recorded.records.size(), records);
    if (told.isEmpty()) {
        QVERIFY(prompter.records().isEmpty());
    } else {
        QCOMPARE(prompter.records().size(), 1);
        QVERIFY2(prompter.records().front().texts.join(' ').contains(told),
                 qPrintable(prompter.records().front().texts.join(' ')));
    }
    if (cause.isEmpty())
        QVERIFY2(preparer.shown.cause.isEmpty(), qPrintable(preparer.shown.cause));
    else
        QVERIFY2(preparer.shown.cause.startsWith(cause), qPrintable(preparer.shown.cause));
    if (outcome == DireradOutcome::Accepted)
        QVERIFY(result.agencyMessage.startsWith(CString("The return has been accepted.")));
    else
        QVERIFY(result.agencyMessage.isEmpty());

    if (sent == 0)
        return;
    // The request as the agency received it: the EFILE service, under the
    // preparer's credentials from the settings.
    const AgencyRequest request0 = m_agency.recorder().last();
    QCOMPARE(request0.http.path(), QByteArray("/ebci/pfeo/ws/services/FileReturnService"));
    QCOMPARE(request0.elementText("TransmitterEfilerNumber"), QStringLiteral("K1234"));
    QCOMPARE(request0.http.body.count(QByteArray("<ef:PasswordID>") + kPassword + "</ef:PasswordID>"), 2);
}

QTEST_GUILESS_MAIN(TestEfileSending)
#include "tst_efilesending.moc"
