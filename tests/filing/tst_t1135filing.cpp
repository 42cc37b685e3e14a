// The T1135 road whole, without a window: the statement checked and built,
// the questions answered by a script, the terms and the statement sent to the
// fake agency, and what is kept in the statement, the filing log and the
// filing record for each way a filing ends; the cause of a transport failure
// reaches the user's message.
#include <QtTest>

#include "common/defaultbuttonwatch.h"
#include "common/featurecontextfixture.h"
#include "companion/core/qwebclient.h"
#include "companion/forms/federal/mirroring.h"
#include "efilefixture.h"
#include "fakes/agency/fakeagencyserver.h"
#include "filing/direradsubmission.h"
#include "filing/filingwebclient.h"
#include "filing/soapfilingresult.h"
#include "filing/t1135road.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/returnfileloadcode.h"

#include <QTemporaryDir>

Q_DECLARE_METATYPE(AgencyReply)
Q_DECLARE_METATYPE(T1135Road::Stop)

namespace {

const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));

// The user as a script: OK or Cancel on the filing dialog, agree or not to
// the terms; what was asked and shown is kept. The dialog counts as up from
// its OK to the road's end of the filing.
class ScriptedQuestions : public T1135Questions
{
public:
    bool pressOk = true;
    bool agree = true;
    QStringList asked;
    QString termsText;
    FilingResultReport shown;
    int ended = 0; // times the filing dialog was closed after OK
    QObject parentStandIn;

    bool confirmFiling(const FormFilingRequest& request) override
    {
        asked << QString("filing %1 (%2)").arg(QString(request.name), QString(request.sin));
        m_up = pressOk;
        return pressOk;
    }
    void filingEnded() override
    {
        ++ended;
        m_up = false;
    }
    bool up() const { return m_up; }
    bool agreeToTerms(const SoapFilingResult& terms) override
    {
        asked << "terms";
        termsText = terms.m_strMessage;
        return agree;
    }
    void showResult(const FilingResultReport& report) override
    {
        asked << "result";
        shown = report;
    }
    QWidget* promptParent() const override
    {
        return m_up ? reinterpret_cast<QWidget*>(const_cast<QObject*>(&parentStandIn)) : nullptr;
    }

private:
    bool m_up = false;
};

struct FilingRecord
{
    int form = 0;
    bool accepted = false;
    QString confirmation;
};

// The page the road runs for: its T1135 check finds the errors set here, and
// it keeps the filing log lines (name|result|confirmation) and the filing
// records the road hands it.
class T1135Page : public ScriptedReturnHost
{
public:
    QStringList logged;
    QList<FilingRecord> recorded;
    int errors = 0;

    int validateForm(ENUMTYPE_FORM type) override
    {
        ScriptedReturnHost::validateForm(type);
        return type == FORM_T1135 ? errors : 0;
    }
    bool writeFilingLog(const QString& logPath, const CString& name, const CString& result,
                        const CString& confirmation, const CString& message) override
    {
        ScriptedReturnHost::writeFilingLog(logPath, name, result, confirmation, message);
        logged << QString("%1|%2|%3").arg(QString(name), QString(result), QString(confirmation));
        return true;
    }
    int reportFiling(int form, bool accepted, const QString& confirmation, const QString& message) override
    {
        ScriptedReturnHost::reportFiling(form, accepted, confirmation, message);
        recorded << FilingRecord{form, accepted, confirmation};
        return 0;
    }
    // The return's file, when set: a save writes family into it.
    CFamilyTaxData* family = nullptr;
    QString path;
    bool saveReturnKeepingBackup() override
    {
        ScriptedReturnHost::saveReturnKeepingBackup();
        QString error;
        return !family || family->saveToFile(CString(path), 2, &error) == RFL_SUCCESS;
    }
};

void addStatement(IndividualTaxData* person)
{
    QVERIFY(efilefixture::addT1135Statement(person));
}

TaxData_T1135New* statementOf(CFamilyTaxData& family)
{
    return qobject_cast<TaxData_T1135New*>(family.getCurIndvTaxData()->GetFormData(FORM_T1135, false));
}

} // namespace

class TestT1135Filing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void endings_data();
    void endings();
    void causeOfATransportFailureIsTold_data();
    void causeOfATransportFailureIsTold();
    void termsNotObtainedSayWhy_data();
    void termsNotObtainedSayWhy();
    void stopsBeforeTheDialog();
    void testCaseAsked();
    void pageRecordsTheFiling_data();
    void pageRecordsTheFiling();
    void acceptedStatementIsKeptAndAskedBeforeFilingAgain();

private:
    // Jean Tremblay's return, single, with his T1135 unless told.
    void makeFamily(bool withStatement = true);
    T1135RoadEnvironment environment();
    int t1135Requests() { return m_agency.recorder().count(AgencyEndpoint::T1135); }

    FakeAgencyServer m_agency;
    QTemporaryDir m_dir;
    std::unique_ptr<CFamilyTaxData> m_family;
    T1135Page m_page;
    QStringList& m_logged = m_page.logged;
    QList<FilingRecord>& m_records = m_page.recorded;
    bool m_testMode = false;
    int& m_errors = m_page.errors;
};

void TestT1135Filing::initTestCase()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    QVERIFY2(m_agency.start(), qPrintable(m_agency.errorString()));
    efilefixture::useSoftwareCodes();
}

void TestT1135Filing::init()
{
    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms, AgencyReply::fixture("terms.xml"));
    FilingWebClient::setDefaultTimeoutSec(3);
    m_page.clear();
    m_page.family = nullptr;
    m_logged.clear();
    m_records.clear();
    m_testMode = false;
    m_errors = 0;
    makeFamily();
}

void TestT1135Filing::cleanup()
{
    if (m_family)
        m_family->FreeData();
    m_family.reset();
    FilingWebClient::setDefaultTimeoutSec(FilingWebClient::DefaultTimeoutSec);
}

void TestT1135Filing::makeFamily(bool withStatement)
{
    if (m_family)
        m_family->FreeData();
    m_family = std::make_unique<CFamilyTaxData>(MULTIPROVS_MODE_RESIDENCE);
    NewReturnBasicData record;
    record.FirstName = CString("Jean");
    record.LastName = CString("Tremblay");
    record.sin = CString("123456782");
    record.dob = QDate(1975, 6, 15);
    record.TaxPronv = efilefixture::kOntario;
    record.MaritalStatus = 5;
    m_family->NewData(&record);
    if (withStatement)
        addStatement(m_family->getTaxpayer());
    m_family->Calculate(-1, nullptr);
}

T1135RoadEnvironment TestT1135Filing::environment()
{
    T1135RoadEnvironment env;
    FormFilingSettings& s = env.filing;
    s.exchange.direradHost = m_agency.hostAndPort();
    s.exchange.testMode = m_testMode;
    s.exchange.resultFilePath = m_dir.filePath("netfileresult.txt");
    s.filingLogPath = m_dir.filePath("netfilelog.txt");
    return env;
}

void TestT1135Filing::endings_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<AgencyReply>("reply");
    QTest::addColumn<T1135Road::Stop>("stop");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("confirmation");
    const QString filing = "filing Jean Tremblay (123456782)";
    const AgencyReply accepted = AgencyReply::fixture("t1135-accepted.xml");
    QTest::newRow("accepted") << true << true << accepted << T1135Road::Stop::Accepted
                              << QStringList{filing, "terms", "result"} << 1 << 1 << "T1135-778";
    QTest::newRow("refused") << true << true << AgencyReply::fixture("t1135-refused.xml") << T1135Road::Stop::Refused
                             << QStringList{filing, "terms", "result"} << 1 << 0 << "";
    QTest::newRow("cancelled") << false << true << accepted << T1135Road::Stop::Cancelled << QStringList{filing} << 0
                               << 0 << "";
    QTest::newRow("terms declined") << true << false << accepted << T1135Road::Stop::TermsDeclined
                                    << QStringList{filing, "terms"} << 0 << 0 << "";
    QTest::newRow("outcome unknown") << true << true << AgencyReply::closeAfterRead()
                                     << T1135Road::Stop::OutcomeUnknown << QStringList{filing, "terms"} << 1 << 0 << "";
}

void TestT1135Filing::endings()
{
    QFETCH(bool, pressOk);
    QFETCH(bool, agree);
    QFETCH(AgencyReply, reply);
    QFETCH(T1135Road::Stop, stop);
    QFETCH(QStringList, asked);
    QFETCH(int, requests);
    QFETCH(int, status);
    QFETCH(QString, confirmation);
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, reply);
    FeatureContextFixture f;
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    f.context.fixedTime = kNow;
    ScriptedQuestions questions;
    questions.pressOk = pressOk;
    questions.agree = agree;
    T1135Road road(f.context, environment(), questions);

    QCOMPARE(road.run(), int(T1135RoadFiled));
    QCOMPARE(road.stop(), stop);
    QCOMPARE(questions.asked, asked);
    // The road closes the dialog it was confirmed in, once, however it ended.
    QVERIFY(!questions.up());
    QCOMPARE(questions.ended, pressOk ? 1 : 0);
    QCOMPARE(t1135Requests(), requests);
    QCOMPARE(m_agency.recorder().count(AgencyEndpoint::Direrad, AgencyKind::Terms), pressOk ? 1 : 0);
    TaxData_T1135New* t1135 = statementOf(*m_family);
    QCOMPARE(t1135->FilingStatus.m_value, status);
    QCOMPARE(QString(t1135->Confirmation.m_value), confirmation);
    if (agree && pressOk)
        QVERIFY(!questions.termsText.isEmpty());

    const bool answered = stop == T1135Road::Stop::Accepted || stop == T1135Road::Stop::Refused;
    QCOMPARE(m_records.size(), answered ? 1 : 0);
    if (answered) {
        QCOMPARE(road.sendCode(), 0);
        QCOMPARE(m_records[0].form, int(FORM_T1135));
        QCOMPARE(m_records[0].accepted, stop == T1135Road::Stop::Accepted);
        QCOMPARE(m_records[0].confirmation, confirmation);
        QVERIFY(f.prompter.records().isEmpty());
        // The statement that left is the one built from the return, with
        // the terms agreed.
        const AgencyRequest sent = m_agency.recorder().last();
        QCOMPARE(sent.endpoint, AgencyEndpoint::T1135);
        QCOMPARE(sent.elementText("AgreementIndicator"), QStringLiteral("1"));
        QVERIFY(sent.http.body.contains("<t1135:SoftwareID>097M</t1135:SoftwareID>"));
        QVERIFY(sent.http.body.contains("150000"));
    }
    if (stop == T1135Road::Stop::Accepted) {
        // The confirmation number is in the result box itself.
        QCOMPARE(questions.shown.overview, QStringLiteral("T1135 is submitted successfully. The confirmation number "
                                                          "is [T1135-778].\nTime: 2025-03-02 14:05:09"));
        QCOMPARE(QString(t1135->FilingTime.m_value), QStringLiteral("2025-03-02 14:05:09"));
        QCOMPARE(questions.shown.path, m_dir.filePath("netfilelog.txt"));
        QCOMPARE(m_logged, QStringList{"Jean Tremblay|" + questions.shown.overview + "|T1135-778"});
    } else {
        QVERIFY(m_logged.isEmpty());
    }
    if (stop == T1135Road::Stop::Refused) {
        QCOMPARE(questions.shown.overview,
                 QStringLiteral("Jean Tremblay submission failed. \nThe error codes are [400T1135E01].\nTime: "
                                "2025-03-02 14:05:09"));
        QCOMPARE(QString(t1135->FailureText.m_value), questions.shown.overview);
        QCOMPARE(questions.shown.path, m_dir.filePath("netfileresult.txt"));
    }
    if (stop == T1135Road::Stop::OutcomeUnknown) {
        QCOMPARE(road.sendCode(), -30);
        QVERIFY(road.failure().outcomeUnknown);
        QCOMPARE(f.prompter.records().size(), 1);
        const PromptRecord& told = f.prompter.records().front();
        QVERIFY(told.texts.join("").startsWith("Error filing T1135, return code = -30."));
        QVERIFY(told.texts.join("").contains("it is not known whether CRA received the statement"));
        QVERIFY(told.hadParent);
        QVERIFY(t1135->FailureText.m_value.isEmpty());
    }
}

void TestT1135Filing::causeOfATransportFailureIsTold_data()
{
    QTest::addColumn<bool>("stopListening");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<T1135Road::Stop>("stop");
    // The agency stops listening once it sent the terms: the statement
    // finds nobody.
    QTest::newRow("not sent") << true << -10 << "connection refused by %1" << T1135Road::Stop::NotSent;
    QTest::newRow("closed after reading") << false << -30 << "The TLS/SSL connection has been closed"
                                          << T1135Road::Stop::OutcomeUnknown;
}

void TestT1135Filing::causeOfATransportFailureIsTold()
{
    QFETCH(bool, stopListening);
    QFETCH(int, code);
    QFETCH(QString, cause);
    QFETCH(T1135Road::Stop, stop);
    const QString where = m_agency.hostAndPort();
    if (stopListening)
        m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms,
                                     AgencyReply::fixture("terms.xml").thenStopListening());
    else
        m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::closeAfterRead());
    FeatureContextFixture f;
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    ScriptedQuestions questions;
    T1135Road road(f.context, environment(), questions);
    QCOMPARE(road.run(), int(T1135RoadFiled));
    QCOMPARE(road.stop(), stop);
    QCOMPARE(road.failure().code, code);
    QCOMPARE(road.sendCode(), code);
    QCOMPARE(f.prompter.records().size(), 1);
    const PromptRecord& told = f.prompter.records().front();
    QVERIFY(told.texts.join("").startsWith(QString("Error filing T1135, return code = %1.").arg(code)));
    // Only a statement that never left is said not to be sent.
    QCOMPARE(told.texts.join("").contains("Nothing was sent to CRA, so nothing is filed"), stopListening);
    QCOMPARE(told.informativeText, cause.contains("%1") ? cause.arg(where) : cause);
    QCOMPARE(told.title, gMsgTitle(FeatureContextFixture::kEdition));
    QVERIFY(m_records.isEmpty());
    QVERIFY(m_logged.isEmpty());
    QCOMPARE(statementOf(*m_family)->FilingStatus.m_value, 0);
    if (stopListening)
        m_agency.start(); // listening again for the next test
}

void TestT1135Filing::termsNotObtainedSayWhy_data()
{
    QTest::addColumn<int>("listener"); // -1: nothing listening
    QTest::addColumn<QString>("termsReply");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cause"); // its start; "%1" for host:port
    // Whatever failed, the terms come before the statement: nothing is filed.
    const QString noReply = "File T1135 Online: Nothing was sent to CRA, so nothing is filed: you can file again "
                            "once the connection works. The return and its filing status are unchanged.";
    QTest::newRow("refused connection") << -1 << "terms.xml" << -50 << noReply
                                        << "CRA's filing service could not be reached: connection refused by %1.";
    QTest::newRow("untrusted certificate")
        << int(FakeAgencyServer::Listener::Untrusted) << "terms.xml" << -50 << noReply
        << "CRA's filing service could not be reached: certificate not trusted (%1): ";
    QTest::newRow("busy page instead of the terms")
        << int(FakeAgencyServer::Listener::Trusted) << "busy.html" << 51
        << noReply
        << "CRA's filing service answered, but not with its terms and conditions. Refused a malformed reply: it "
           "holds a document type declaration (DOCTYPE).";
}

// The terms step says by which road nothing was sent and nothing is filed,
// and beneath it what failed and the code; the statement is unchanged.
void TestT1135Filing::termsNotObtainedSayWhy()
{
    QFETCH(int, listener);
    QFETCH(QString, termsReply);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, cause);
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms, AgencyReply::fixture(termsReply));
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::fixture("t1135-accepted.xml"));
    T1135RoadEnvironment env = environment();
    // Port 1 on the loopback: nothing listens there.
    const QString host = listener < 0 ? QStringLiteral("127.0.0.1:1")
                                      : m_agency.hostAndPort(FakeAgencyServer::Listener(listener));
    env.filing.exchange.direradHost = host;
    FeatureContextFixture f;
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    ScriptedQuestions questions;
    T1135Road road(f.context, env, questions);
    QCOMPARE(road.run(), int(T1135RoadFiled));
    QCOMPARE(road.stop(), T1135Road::Stop::TermsNotObtained);
    QCOMPARE(road.sendCode(), code);
    QCOMPARE(road.failure().code, code);
    QCOMPARE(questions.asked, QStringList{"filing Jean Tremblay (123456782)"});
    QCOMPARE(f.prompter.records().size(), 1);
    const PromptRecord& told = f.prompter.records().front();
    QCOMPARE(told.texts, QStringList{text});
    QVERIFY2(told.informativeText.startsWith(cause.contains("%1") ? cause.arg(host) : cause),
             qPrintable(told.informativeText));
    // What to do, on this road, and the code the filing result file keeps
    // come last; the exchange's own codes stay in that file.
    const QString advice = code == -50 ? QStringLiteral("then choose \"File T1135 Online\" again.")
                                       : QStringLiteral("choose \"File T1135 Online\" again later.");
    QVERIFY2(told.informativeText.endsWith(advice + QStringLiteral(" The filing result file keeps the details (code %1).").arg(code)),
             qPrintable(told.informativeText));
    QVERIFY2(!told.informativeText.contains("Msg:"), qPrintable(told.informativeText));
    QVERIFY2(!told.informativeText.contains("Direrad"), qPrintable(told.informativeText));
    QCOMPARE(told.title, gMsgTitle(2));
    QCOMPARE(t1135Requests(), 0);
    QVERIFY(m_records.isEmpty());
    QVERIFY(m_logged.isEmpty());
    QCOMPARE(statementOf(*m_family)->FilingStatus.m_value, 0);
}

void TestT1135Filing::stopsBeforeTheDialog()
{
    FeatureContextFixture f;
    ScriptedQuestions questions;
    makeFamily(false);
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    QCOMPARE(T1135Road(f.context, environment(), questions).run(), int(T1135RoadNoStatement));
    QCOMPARE(f.prompter.records().value(0).texts, QStringList{"Please add form T1135 into tax return first!"});

    makeFamily(true);
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    m_errors = 2;
    f.prompter.clear();
    T1135Road invalid(f.context, environment(), questions);
    QCOMPARE(invalid.run(), int(T1135RoadInvalid));
    QCOMPARE(invalid.stop(), T1135Road::Stop::BeforeTheDialog);
    QVERIFY(f.prompter.records().isEmpty());
    QVERIFY(questions.asked.isEmpty());
    QCOMPARE(m_agency.recorder().count(), 0);
}

// In test mode the tester names the agency's test case, over the dialog.
void TestT1135Filing::testCaseAsked()
{
    m_testMode = true;
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::fixture("t1135-accepted.xml"));
    FeatureContextFixture f;
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    f.prompter.queueText("7");
    ScriptedQuestions questions;
    T1135Road road(f.context, environment(), questions);
    QCOMPARE(road.run(), int(T1135RoadFiled));
    QCOMPARE(road.stop(), T1135Road::Stop::Accepted);
    const PromptRecord& prompt = f.prompter.records().value(0);
    QCOMPARE(prompt.title, QStringLiteral("test ID"));
    QVERIFY(prompt.hadParent);
    QVERIFY(m_agency.recorder().last().http.body.contains("<comm:TestCaseIdentifier>7</comm:TestCaseIdentifier>"));
}

void TestT1135Filing::pageRecordsTheFiling_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("calls");
    const QString check = QString("validateForm %1").arg(int(FORM_T1135));
    // Checked; the answer reported to the filing-record service, then an
    // acceptance logged and saved with the return at once (as the user's
    // own Save does); a refusal leaves the saving to the user.
    QTest::newRow("accepted") << "t1135-accepted.xml" << QStringList{check, "report", "filingLog", "saveWithBackup"};
    QTest::newRow("refused") << "t1135-refused.xml" << QStringList{check, "report"};
}

// What the road asks of the open return's page (ReturnHost) through a whole
// filing with the fake agency, in order.
void TestT1135Filing::pageRecordsTheFiling()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, calls);
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::fixture(reply));
    FeatureContextFixture f;
    f.context.family = m_family.get();
    f.context.fixedTime = kNow;
    ScriptedQuestions questions;
    T1135RoadEnvironment env = environment();
    env.filing.host = nullptr; // the road records on its context's page

    QCOMPARE(T1135Road(f.context, env, questions).run(), int(T1135RoadFiled));

    QCOMPARE(f.host.calls, calls);
    const bool accepted = reply == "t1135-accepted.xml";
    QCOMPARE(f.host.records.size(), 1);
    QCOMPARE(f.host.records[0].form, int(FORM_T1135));
    QCOMPARE(f.host.records[0].accepted, accepted);
    if (accepted) {
        QCOMPARE(f.host.records[0].confirmation, QStringLiteral("T1135-778"));
        QCOMPARE(f.host.logPaths, QStringList{m_dir.filePath("netfilelog.txt")});
        QCOMPARE(f.host.log.value(0).name, QStringLiteral("Jean Tremblay"));
        QCOMPARE(f.host.log.value(0).confirmation, QStringLiteral("T1135-778"));
    }
}

// A T1135 filed twice: the acceptance is in the return's file on disk right
// after the first filing; the second asks the question that names that
// confirmation, with not sending as its default, and sends nothing when
// declined; a deliberate Yes sends it.
void TestT1135Filing::acceptedStatementIsKeptAndAskedBeforeFilingAgain()
{
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::fixture("t1135-accepted.xml"));
    m_page.family = m_family.get();
    m_page.path = m_dir.filePath("Jean_Tremblay.r24");
    QString error;
    QCOMPARE(m_family->saveToFile(CString(m_page.path), 2, &error), RFL_SUCCESS);
    FeatureContextFixture f;
    DefaultButtonWatch defaults;
    f.context.family = m_family.get();
    f.context.returnHost = &m_page;
    f.context.fixedTime = kNow;
    auto onDisk = [&] {
        int code = 0;
        std::unique_ptr<CFamilyTaxData> reloaded(CFamilyTaxData::serializeFromFile(CString(m_page.path), code));
        const TaxData_T1135New* statement = reloaded ? statementOf(*reloaded) : nullptr;
        const QString kept = statement ? QString("%1|%2").arg(statement->FilingStatus.m_value).arg(
                                             QString(statement->Confirmation.m_value))
                                       : QString("unreadable %1").arg(code);
        if (reloaded)
            reloaded->FreeData();
        return kept;
    };
    QCOMPARE(onDisk(), QStringLiteral("0|"));

    {
        ScriptedQuestions questions;
        T1135Road road(f.context, environment(), questions);
        QCOMPARE(road.run(), int(T1135RoadFiled));
        QCOMPARE(road.stop(), T1135Road::Stop::Accepted);
    }
    QCOMPARE(t1135Requests(), 1);
    QVERIFY(f.prompter.records().isEmpty());
    QCOMPARE(onDisk(), QStringLiteral("1|T1135-778"));

    // Again: asked, declined, nothing sent and no dialog shown.
    {
        ScriptedQuestions questions;
        f.prompter.queueButton(Prompt::No);
        T1135Road road(f.context, environment(), questions);
        QCOMPARE(road.run(), int(T1135RoadFiled));
        QCOMPARE(road.stop(), T1135Road::Stop::NotFiledAgain);
        QVERIFY(questions.asked.isEmpty());
    }
    QCOMPARE(t1135Requests(), 1);
    // The question, then the word that nothing was sent.
    QCOMPARE(f.prompter.records().size(), 2);
    QCOMPARE(f.prompter.records().at(1).texts.join(""),
             QStringLiteral("Filing stopped: nothing was sent to CRA.\n\nYou chose not to file this T1135 statement "
                            "again; CRA's acceptance (confirmation T1135-778) stands as it is."));
    const PromptRecord& asked = f.prompter.records().front();
    QCOMPARE(asked.texts.join(""), QStringLiteral("CRA has already accepted this T1135 statement (confirmation "
                                                  "T1135-778). Do you want to file it again?"));
    QCOMPARE(defaults.defaultOf("CRA has already accepted"), Prompt::No);
    QCOMPARE(asked.buttonTexts.value(Prompt::Yes), QStringLiteral("File it again"));
    QVERIFY(!asked.answeredByDefault);

    // Nobody to answer: the default, and nothing is sent.
    {
        f.prompter.clear();
        ScriptedQuestions questions;
        T1135Road road(f.context, environment(), questions);
        road.run();
        QCOMPARE(road.stop(), T1135Road::Stop::NotFiledAgain);
        QVERIFY(f.prompter.records().value(0).answeredByDefault);
    }
    QCOMPARE(t1135Requests(), 1);

    // A deliberate Yes files it again.
    {
        f.prompter.clear();
        f.prompter.queueButton(Prompt::Yes);
        ScriptedQuestions questions;
        T1135Road road(f.context, environment(), questions);
        road.run();
        QCOMPARE(road.stop(), T1135Road::Stop::Accepted);
    }
    QCOMPARE(t1135Requests(), 2);
    m_page.family = nullptr;
}

QTEST_GUILESS_MAIN(TestT1135Filing)
#include "tst_t1135filing.moc"
