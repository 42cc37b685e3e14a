// The DIRERAD road whole, without a window: the return checked and built, the
// submission dialog's OK, the terms and the result answered by a script, the
// terms and the return sent to the fake agency, and what the road keeps in
// the return and the filing history for each way a filing ends. Where the
// network failed, its own words reach what the user is shown.
#include <QtTest>

#include "common/defaultbuttonwatch.h"
#include "common/featurecontextfixture.h"
#include "companion/core/qwebclient.h"
#include "companion/forms/fieldchoices.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "efilefixture.h"
#include "fakes/agency/fakeagencyserver.h"
#include "filing/direradsending.h"
#include "filing/filingwebclient.h"
#include "filing/soapfilingresult.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

#include <QTemporaryDir>

Q_DECLARE_METATYPE(AgencyReply)
Q_DECLARE_METATYPE(DireradOutcome)

namespace {

const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));

// The user as a script: OK on the submission dialog, agree to the terms;
// what was asked and shown is kept. The dialog counts as up from its OK to
// the road's end of the sending.
class ScriptedUser : public DireradRoadDialogs, public DireradSendingQuestions
{
public:
    bool pressOk = true;
    bool agree = true;
    QStringList asked;
    FilingResultReport shown;
    QString sentName;
    int ended = 0; // times the submission dialog was closed after OK
    bool up = false;

    int askOnlineMailSignup(QWidget*) override
    {
        asked << "signup";
        return NotNow;
    }
    bool confirmSubmission(const DireradSubmissionRequest& request) override
    {
        asked << "submission";
        sentName = request.name;
        up = pressOk;
        return pressOk;
    }
    DireradSendingQuestions& sendingQuestions() override { return *this; }
    void submissionEnded() override
    {
        ++ended;
        up = false;
    }
    bool agreeToTerms(const SoapFilingResult& terms, bool isReFile) override
    {
        asked << QString("terms%1").arg(isReFile ? " (ReFILE)" : "");
        termsText = terms.m_strMessage;
        return agree;
    }
    QString testCaseText() override { return QString(); }
    void showResult(const FilingResultReport& report) override
    {
        asked << "result";
        shown = report;
    }
    void afterAcceptance(bool hasEmail, double) override { asked << QString("after (e-mail %1)").arg(hasEmail); }
    QWidget* promptParent() const override { return nullptr; }

    QString termsText;
};

// How the agency plays a case.
enum class Agency { Answers, StopsAfterTheTerms, Untrusted };

} // namespace

Q_DECLARE_METATYPE(Agency)

class TestDireradFiling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void endings_data();
    void endings();
    void pageRecordsTheFiling_data();
    void pageRecordsTheFiling();
    void signupPageOnlyWithoutAnEmail_data();
    void signupPageOnlyWithoutAnEmail();
    void acceptedReturnIsAskedEachTime();

private:
    // The road on family against the fake agency, answered by user and
    // recorded on f's page.
    void runRoad(CFamilyTaxData& family, FeatureContextFixture& f, ScriptedUser& user, const QTemporaryDir& dir);
    FakeAgencyServer m_agency;
};

void TestDireradFiling::initTestCase()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    QVERIFY2(m_agency.start(), qPrintable(m_agency.errorString()));
}

void TestDireradFiling::init()
{
    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms, AgencyReply::fixture("terms.xml"));
    FilingWebClient::setDefaultTimeoutSec(3);
}

void TestDireradFiling::cleanup()
{
    FilingWebClient::setDefaultTimeoutSec(FilingWebClient::DefaultTimeoutSec);
    if (!m_agency.isListening())
        QVERIFY(m_agency.start()); // listening again for the next case
}

void TestDireradFiling::endings_data()
{
    QTest::addColumn<Agency>("agency");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<AgencyReply>("reply");
    QTest::addColumn<DireradOutcome>("outcome");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("returnsSent");
    QTest::addColumn<QString>("overview"); // the start of the result's overview; empty: no result shown
    QTest::addColumn<QString>("details");  // found in the result's details
    QTest::addColumn<QString>("cause");    // the start of the cause shown; "%1" for host:port
    QTest::addColumn<QString>("told");     // the start of a message box; empty: none
    QTest::addColumn<QList<int>>("events"); // filing history: 1018 the status, 1019 the result
    // Jean's T1 carries his e-mail address: no online-mail sign-up page.
    const QStringList upToTheResult{"submission", "terms", "result"};
    const AgencyReply accepted = AgencyReply::fixture("accepted.xml");

    QTest::newRow("accepted") << Agency::Answers << true << accepted << DireradOutcome::Accepted
                              << (upToTheResult + QStringList{"after (e-mail 1)"}) << 1
                              << "Direrad is submitted successfully. The confirmation code is [XK47Q9].\nResult code "
                                 "is [0]\nTime: 2025-03-02 14:05:09"
                              << "Your return has been received." << "" << "" << QList<int>{1018, 1019};
    QTest::newRow("refused") << Agency::Answers << true << AgencyReply::fixture("rejected.xml")
                             << DireradOutcome::Refused << upToTheResult << 1
                             << "Direrad submission is NOT successful!\nResult code is [300]"
                             << "Your return cannot be accepted for online filing." << "" << ""
                             << QList<int>{1018};
    // The agency stops listening once it sent the terms: the return finds
    // nobody, and nothing was filed.
    QTest::newRow("not sent: connection refused")
        << Agency::StopsAfterTheTerms << true << accepted << DireradOutcome::NotSent << upToTheResult << 0
        << "DirErad Filing Failed"
        << "Msg: cannot connect to CRA server, check firewall and CRA system status; Code: -20.\nNothing was sent "
           "to CRA, so nothing is filed: you can file again once the connection works."
        << "connection refused by %1" << "" << QList<int>{1018};
    // A host whose certificate the program does not trust: the terms never
    // come, so the return is not sent either.
    QTest::newRow("not sent: untrusted certificate")
        << Agency::Untrusted << true << accepted << DireradOutcome::NotSent << QStringList{"submission"} << 0 << ""
        << "" << "CRA's filing service could not be reached: certificate not trusted (%1): "
        << "DirErad to CRA: Nothing was sent to CRA, so nothing is filed: you can file again once the connection "
           "works. The return and its filing status are unchanged."
        << QList<int>{1018};
    // The agency read the return and closed the connection: it may have it.
    QTest::newRow("outcome unknown") << Agency::Answers << true << AgencyReply::closeAfterRead()
                                     << DireradOutcome::OutcomeUnknown << upToTheResult << 1
                                     << "DirErad Filing Outcome Unknown"
                                     << "it is not known whether CRA received the return"
                                     << "The TLS/SSL connection has been closed" << "" << QList<int>{1018};
    QTest::newRow("cancelled") << Agency::Answers << false << accepted << DireradOutcome::NotSent
                               << QStringList{"submission"} << 0 << "" << "" << "" << "" << QList<int>{1018};
}

void TestDireradFiling::endings()
{
    QFETCH(Agency, agency);
    QFETCH(bool, pressOk);
    QFETCH(AgencyReply, reply);
    QFETCH(DireradOutcome, outcome);
    QFETCH(QStringList, asked);
    QFETCH(int, returnsSent);
    QFETCH(QString, overview);
    QFETCH(QString, details);
    QFETCH(QString, cause);
    QFETCH(QString, told);
    QFETCH(QList<int>, events);

    const FakeAgencyServer::Listener listener =
        agency == Agency::Untrusted ? FakeAgencyServer::Listener::Untrusted : FakeAgencyServer::Listener::Trusted;
    const QString where = m_agency.hostAndPort(listener);
    if (agency == Agency::StopsAfterTheTerms)
        m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms,
                                     AgencyReply::fixture("terms.xml").thenStopListening());
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, reply);

    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    QTemporaryDir dir;
    FeatureContextFixture f;
    f.context.family = &family;
    f.context.fixedTime = kNow;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = where;
    env.submission.exchange.resultFilePath = dir.filePath("netfileresult.txt");
    env.submission.filingLogPath = dir.filePath("netfilelog.txt");
    env.runFolder = dir.path();
    env.noWarningMsg = true;
    // The page finds Jean as taxpayer 7 of the database.
    f.host.taxpayerId = 7;
    ScriptedUser user;
    user.pressOk = pressOk;
    CFamilyTaxData before;
    before = family;

    DireradRoad(f.context, env, user).run();

    // What the road recorded on the page: Jean's history events, and the
    // filing log lines (name and confirmation).
    QList<int> history;
    for (const ScriptedReturnHost::HistoryEvent& event : f.host.history) {
        if (event.taxpayerId == 7)
            history << event.eventId;
    }
    QStringList logged;
    for (const ScriptedReturnHost::LogLine& line : f.host.log)
        logged << line.name + "|" + line.confirmation;

    QCOMPARE(user.asked, asked);
    // The road closes the dialog it was confirmed in, once, however it ended.
    QVERIFY(!user.up);
    QCOMPARE(user.ended, pressOk ? 1 : 0);
    QCOMPARE(user.sentName, QStringLiteral("Jean Tremblay"));
    QCOMPARE(m_agency.recorder().count(AgencyEndpoint::Direrad, AgencyKind::Return), returnsSent);
    QCOMPARE(history, events);
    if (asked.contains("terms"))
        QVERIFY(!user.termsText.isEmpty());

    // What the user was shown: the result's texts, and its cause.
    if (overview.isEmpty()) {
        QVERIFY(!asked.contains("result"));
    } else {
        QVERIFY2(user.shown.overview.startsWith(overview), qPrintable(user.shown.overview));
        QVERIFY2(user.shown.details.contains(details), qPrintable(user.shown.details));
    }
    if (told.isEmpty()) {
        // Besides the result, only the multi-year question was asked.
        QCOMPARE(f.prompter.records().size(), 1);
        QVERIFY(f.prompter.records().front().texts.join("").contains("DirErad accepts the current year (2024)"));
    } else {
        QCOMPARE(f.prompter.records().size(), 2);
        const PromptRecord& box = f.prompter.records().back();
        QCOMPARE(box.texts.join(""), told);
        QCOMPARE(box.title, gMsgTitle(2));
        QVERIFY2(box.informativeText.startsWith(cause.arg(where)), qPrintable(box.informativeText));
    }
    if (told.isEmpty() && !overview.isEmpty()) {
        if (cause.isEmpty())
            QVERIFY(user.shown.cause.isEmpty());
        else
            QVERIFY2(user.shown.cause.startsWith(cause.contains("%1") ? cause.arg(where) : cause),
                     qPrintable(user.shown.cause));
    }

    // What the road kept: the confirmation of an acceptance, with the time
    // of the agency's answer the result showed. Any other ending leaves the
    // return as it was, with nothing to save: a refusal's words are in the
    // result shown and the filing result file.
    const TaxData_T1New* t1 = family.getTaxpayer()->GetT1();
    const bool accepted = outcome == DireradOutcome::Accepted;
    QCOMPARE(t1->FilingStatus.m_value, accepted ? 1 : 0);
    QCOMPARE(QString(t1->FilingResultText.m_value), accepted ? "XK47Q9" : "");
    QCOMPARE(QString(t1->FilingTime.m_value), accepted ? "2025-03-02 14:05:09" : "");
    QVERIFY(t1->FilingFailureTime.m_value.isEmpty());
    QCOMPARE(family != before, accepted);
    QCOMPARE(f.saveAsked, accepted);
    QCOMPARE(logged, outcome == DireradOutcome::Accepted ? QStringList{"Jean Tremblay|XK47Q9"} : QStringList{});
    if (returnsSent) {
        // The return that left carries the terms agreed to and Jean's
        // postal code from the return.
        const AgencyRequest sent = m_agency.recorder().last();
        QCOMPARE(sent.elementText("AgreementIndicator"), QStringLiteral("1"));
        QVERIFY(sent.http.body.contains("K1A0A6"));
    }
    family.FreeData();
    before.FreeData();
}

void TestDireradFiling::pageRecordsTheFiling_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("taxpayerId"); // Jean's row in the program's database; 0: none
    QTest::addColumn<QStringList>("calls");
    // Checked, found, the status event before sending; once accepted, the
    // log line, the save that keeps the filing status (as the user's own
    // Save does, with the backup the preferences ask for), the result event.
    QTest::newRow("accepted") << "accepted.xml" << 12
                              << QStringList{"validateReturn", "findTaxpayer", "history 1018", "filingLog",
                                             "saveWithBackup", "history 1019"};
    // A refusal is not logged, saved or kept in the history.
    QTest::newRow("refused") << "rejected.xml" << 12
                             << QStringList{"validateReturn", "findTaxpayer", "history 1018"};
    // Without a row, the run log says why the history is missing.
    QTest::newRow("accepted, no taxpayer row")
        << "accepted.xml" << 0 << QStringList{"validateReturn", "findTaxpayer", "runLog", "filingLog", "saveWithBackup"};
}

// What the road asks of the open return's page (ReturnHost) through a whole
// filing with the fake agency, in order.
void TestDireradFiling::pageRecordsTheFiling()
{
    QFETCH(QString, reply);
    QFETCH(int, taxpayerId);
    QFETCH(QStringList, calls);
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, AgencyReply::fixture(reply));
    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    QTemporaryDir dir;
    FeatureContextFixture f;
    f.context.family = &family;
    f.context.fixedTime = kNow;
    f.host.taxpayerId = taxpayerId;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = m_agency.hostAndPort();
    env.submission.exchange.resultFilePath = dir.filePath("netfileresult.txt");
    env.submission.filingLogPath = dir.filePath("netfilelog.txt");
    env.runFolder = dir.path();
    env.noWarningMsg = true;
    ScriptedUser user;

    DireradRoad(f.context, env, user).run();

    QCOMPARE(f.host.calls, calls);
    for (const ScriptedReturnHost::HistoryEvent& event : f.host.history)
        QCOMPARE(event.taxpayerId, taxpayerId);
    const bool accepted = reply == "accepted.xml";
    if (accepted) {
        // The log line goes to the snapshot's filing log, with Jean's name
        // and the agency's confirmation.
        QCOMPARE(f.host.logPaths, QStringList{dir.filePath("netfilelog.txt")});
        QCOMPARE(f.host.log.value(0).name, QStringLiteral("Jean Tremblay"));
        QCOMPARE(f.host.log.value(0).confirmation, QStringLiteral("XK47Q9"));
    }
    if (taxpayerId) {
        // The status event carries the return-status line; the result
        // event the agency's message.
        QCOMPARE(f.host.history.value(0).text, QString(family.GetReturnStatusString(0)));
        if (accepted)
            QVERIFY(f.host.history.value(1).text.contains("Your return has been received."));
    } else {
        QCOMPARE(f.host.runLogLines,
                 QStringList{"DirErad: no taxpayer row (0); filing history not written"});
    }
    family.FreeData();
}

void TestDireradFiling::runRoad(CFamilyTaxData& family, FeatureContextFixture& f, ScriptedUser& user,
                                const QTemporaryDir& dir)
{
    f.context.family = &family;
    f.context.fixedTime = kNow;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = m_agency.hostAndPort();
    env.submission.exchange.resultFilePath = dir.filePath("netfileresult.txt");
    env.submission.filingLogPath = dir.filePath("netfilelog.txt");
    env.runFolder = dir.path();
    env.noWarningMsg = true;
    DireradRoad(f.context, env, user).run();
}

void TestDireradFiling::signupPageOnlyWithoutAnEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("secondEmail");
    QTest::addColumn<bool>("offered");
    QTest::newRow("e-mail address") << "jean.tremblay@example.com" << "" << false;
    QTest::newRow("both addresses") << "jean.tremblay@example.com" << "jt@example.org" << false;
    // The second address is never sent with the return.
    QTest::newRow("second address only") << "" << "jt@example.org" << true;
    QTest::newRow("blanks") << "   " << "" << true;
    QTest::newRow("none") << "" << "" << true;
}

// The online-mail sign-up page is offered only to a return that carries no
// e-mail address for the agency.
void TestDireradFiling::signupPageOnlyWithoutAnEmail()
{
    QFETCH(QString, email);
    QFETCH(QString, secondEmail);
    QFETCH(bool, offered);
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, AgencyReply::fixture("accepted.xml"));
    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    family.getTaxpayer()->GetT1()->Email.m_value = CString(email);
    family.getTaxpayer()->GetT1()->Email2.m_value = CString(secondEmail);
    QTemporaryDir dir;
    FeatureContextFixture f;
    ScriptedUser user;
    user.pressOk = false;
    runRoad(family, f, user, dir);
    QCOMPARE(user.asked.contains("signup"), offered);
    QCOMPARE(user.asked.last(), QStringLiteral("submission"));
    family.FreeData();
}

// A return the agency accepted, filed, then set up for ReFILE and refiled,
// then filed again: after each acceptance a new filing first asks the
// question that names the earlier confirmation, whose default is not to
// send; declined, nothing is sent. The amended return's first filing is not
// asked, and its line in the filing log says it is an amended return.
void TestDireradFiling::acceptedReturnIsAskedEachTime()
{
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, AgencyReply::fixture("accepted.xml"));
    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    QTemporaryDir dir;
    FeatureContextFixture f;
    DefaultButtonWatch defaults;
    auto returnsSent = [&] { return m_agency.recorder().count(AgencyEndpoint::Direrad, AgencyKind::Return); };
    auto alreadyAccepted = [&](const PromptRecord& record) {
        return record.kind == PromptKind::MessageBox && record.texts.join("").startsWith("CRA has already accepted");
    };
    auto questionsAsked = [&] {
        QList<PromptRecord> asked;
        for (const PromptRecord& record : f.prompter.records())
            if (alreadyAccepted(record))
                asked << record;
        return asked;
    };
    const TaxData_T1New* t1 = family.getTaxpayer()->GetT1();

    // The first filing: not asked.
    {
        ScriptedUser user;
        f.prompter.queueButton(Prompt::No); // one year only
        runRoad(family, f, user, dir);
        QCOMPARE(returnsSent(), 1);
        QCOMPARE(t1->FilingStatus.m_value, 1);
        QVERIFY(questionsAsked().isEmpty());
    }
    // Filed again: asked; declined, nothing sent.
    for (int status : {1, 3}) {
        f.prompter.clear();
        f.host.clear();
        ScriptedUser user;
        f.prompter.queueButton(Prompt::No);
        const int sentBefore = returnsSent();
        runRoad(family, f, user, dir);
        const QList<PromptRecord> asked = questionsAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].texts.join(""),
                 QStringLiteral("CRA has already accepted this return (confirmation XK47Q9). Do you want to file it "
                                "again?"));
        QCOMPARE(defaults.defaultOf("CRA has already accepted"), Prompt::No);
        QCOMPARE(asked[0].buttonTexts.value(Prompt::Yes), QStringLiteral("File it again"));
        QCOMPARE(asked[0].buttonTexts.value(Prompt::No), QStringLiteral("Don't file"));
        QVERIFY(!asked[0].answeredByDefault);
        QCOMPARE(returnsSent(), sentBefore);
        // The choice is told as every other stop before sending is, with
        // the acceptance that stands.
        const PromptRecord told = f.prompter.records().last();
        QVERIFY2(told.texts.join("").startsWith("Filing stopped: nothing was sent to CRA."),
                 qPrintable(told.texts.join("")));
        QVERIFY(told.texts.join("").contains("You chose not to file this return again; CRA's acceptance "
                                             "(confirmation XK47Q9) stands as it is."));
        QVERIFY(user.asked.isEmpty());
        QCOMPARE(t1->FilingStatus.m_value, status);
        if (status == 3)
            break;

        // Set up for ReFILE and refiled: not asked (the amended return is
        // not accepted yet); accepted, it is "Refiled".
        QCOMPARE(family.prepareForReFile(), 0);
        QCOMPARE(t1->FilingStatus.m_value, 2);
        f.prompter.clear();
        f.host.clear();
        ScriptedUser refiler;
        f.prompter.queueYes(true); // the amended-return warning
        runRoad(family, f, refiler, dir);
        QVERIFY2(questionsAsked().isEmpty(), qPrintable(f.prompter.records().value(0).texts.join("")));
        QCOMPARE(returnsSent(), sentBefore + 1);
        QCOMPARE(refiler.asked, (QStringList{"submission", "terms (ReFILE)", "result", "after (e-mail 1)"}));
        QCOMPARE(t1->FilingStatus.m_value, 3);
        QCOMPARE(f.host.log.size(), 1);
        QVERIFY2(f.host.log[0].result.startsWith("Amended return (ReFILE): "), qPrintable(f.host.log[0].result));
        QVERIFY(f.host.log[0].result.endsWith(QString(family.GetReturnStatusString(0))));
    }
    // Asked once more, and this time a deliberate Yes sends it.
    f.prompter.clear();
    ScriptedUser user;
    f.prompter.queueButton(Prompt::Yes);
    f.prompter.queueYes(true); // the amended-return warning
    const int sentBefore = returnsSent();
    runRoad(family, f, user, dir);
    QCOMPARE(questionsAsked().size(), 1);
    QCOMPARE(returnsSent(), sentBefore + 1);
    family.FreeData();
}

QTEST_GUILESS_MAIN(TestDireradFiling)
#include "tst_direradfiling.moc"
