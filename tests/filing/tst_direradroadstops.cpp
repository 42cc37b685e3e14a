// The DIRERAD road without a window: where it stops before anything is
// offered for sending (the filing host, the electronic return that could
// not be built) and what it tells the user on the way (a test run's note on
// the direct deposit form). The page's validation is a stand-in here, so
// the road's own steps are what is looked at.
#include <QtTest>

#include <QTemporaryDir>

#include "common/featurecontextfixture.h"
#include "companion/forms/fieldchoices.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "efilefixture.h"
#include "filing/direradroad.h"
#include "model/cfamilytaxdata.h"
#include "model/filingtestmode.h"
#include "model/individualtaxdata.h"

namespace {

// Records what the road hands to the submission dialog; sends nothing.
class RecordingDialogs : public DireradRoadDialogs
{
public:
    int submitted = 0;
    QString name;
    QString xml;

    int askOnlineMailSignup(QWidget*) override { return NotNow; }
    // Cancel: the submission dialog is read and closed without sending.
    bool confirmSubmission(const DireradSubmissionRequest& request) override
    {
        ++submitted;
        name = request.name;
        xml = request.xml ? QString(*request.xml) : QString();
        return false;
    }
    DireradSendingQuestions& sendingQuestions() override
    {
        qFatal("nothing is sent once the submission dialog was cancelled");
    }
    void submissionEnded() override {}
};

// Jean Tremblay of Ottawa with everything the agency asks of a T1.
struct Jean
{
    CFamilyTaxData family;
    Jean() { efilefixture::newFilableJean(family); }
    TaxData_T1New& t1() { return *family.getTaxpayer()->GetT1(); }
};

using Change = std::function<void(Jean&)>;

// The user as a script over the confirmations before filing: "Continue
// filing" on every box but the one whose text holds stopAt (none when
// empty), and No to the multi-year question.
class ConfirmationAnswers : public ScriptedPrompter
{
public:
    QString stopAt;

    Prompt::StandardButton messageBox(QWidget* parent, const MessageBoxRequest& request) override
    {
        if (request.buttons.testFlag(Prompt::No))
            queueButton(Prompt::No);
        return ScriptedPrompter::messageBox(parent, request);
    }
    int prompt(QWidget* parent, const PromptContent& content, QString& text) override
    {
        if (content.kind == PromptKind::ContinueQuestion)
            queueYes(stopAt.isEmpty() || !content.texts().join('\n').contains(stopAt));
        return ScriptedPrompter::prompt(parent, content, text);
    }
};

// The user at the multi-year question: Enter (whatever button the box has as
// its default; a box without one takes Enter as its first yes, Yes), or Yes,
// or No; Continue at every other box.
class MultiYearAnswer : public ScriptedPrompter
{
public:
    enum Key { Enter, Yes, No };
    Key key = Enter;
    Prompt::StandardButton defaultButton = Prompt::NoButton;

    Prompt::StandardButton messageBox(QWidget* parent, const MessageBoxRequest& request) override
    {
        if (request.text.contains(QLatin1String("DirErad accepts the current year"))) {
            defaultButton = request.defaultButton;
            const Prompt::StandardButton enter =
                request.defaultButton != Prompt::NoButton ? request.defaultButton : Prompt::Yes;
            queueButton(key == Enter ? enter : key == Yes ? Prompt::Yes : Prompt::No);
        }
        return ScriptedPrompter::messageBox(parent, request);
    }
    int prompt(QWidget* parent, const PromptContent& content, QString& text) override
    {
        if (content.kind == PromptKind::ContinueQuestion)
            queueYes(true);
        return ScriptedPrompter::prompt(parent, content, text);
    }
};

QStringList shown(const ScriptedPrompter& prompter)
{
    QStringList texts;
    for (const PromptRecord& record : prompter.records())
        texts << record.texts.join(QLatin1Char('\n'));
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestDireradRoadStops : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setFilingTestMode(false); }
    void roadSteps_data();
    void roadSteps();
    void confirmationsBeforeFiling_data();
    void confirmationsBeforeFiling();
    void multiYearQuestionAnswersOnlyWhatIsChosen();
};

void TestDireradRoadStops::roadSteps_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("told"); // the start of a message shown
    QTest::addColumn<bool>("offered");      // handed to the submission dialog
    const QString notConfigured = "The agency's filing host is not configured: set DIRERADSERVER in gr_path.ini.";
    const Change none = [](Jean&) {};

    QTest::newRow("no host") << "" << none << notConfigured << false;
    QTest::newRow("the program's default host") << "certtest.taxagency.example" << none << notConfigured << false;
    QTest::newRow("a default host with a port") << "apps.taxagency.EXAMPLE:443" << none << notConfigured << false;
    // A person without a T1 (which the page's validation, a stand-in
    // here, lets through): the builder has nothing to write and says so,
    // and the road stops with its reason.
    QTest::newRow("return that cannot be built")
        << "127.0.0.1:9" << Change([](Jean& j) { j.family.getTaxpayer()->RemoveFormData(&j.t1(), true); })
        << "The electronic return could not be built: the person has no T1." << false;
    // A test run files without the direct deposit form, and says so.
    QTest::newRow("test run with a direct deposit form")
        << "127.0.0.1:9" << Change([](Jean& j) {
               setFilingTestMode(true);
               QVERIFY(j.family.getTaxpayer()->GetFormData(FORM_T1DD, true));
           })
        << "Direrad will skip T1DD form." << true;
    // Nothing refused: the multi-year question is asked.
    QTest::newRow("complete return") << "127.0.0.1:9" << none << "<h3>DirErad accepts the current year (2024)"
                                     << true;
}

void TestDireradRoadStops::roadSteps()
{
    const QString notConfigured = "The agency's filing host is not configured: set DIRERADSERVER in gr_path.ini.";
    QFETCH(QString, host);
    QFETCH(Change, change);
    QFETCH(QString, told);
    QFETCH(bool, offered);

    Jean jean;
    change(jean);
    QTemporaryDir runFolder;
    FeatureContextFixture f;
    f.context.family = &jean.family;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = host;
    env.submission.exchange.testMode = true; // no season check
    env.runFolder = runFolder.path();
    env.noWarningMsg = true;
    // The page finds Jean as taxpayer 7 of the database.
    f.host.taxpayerId = 7;
    RecordingDialogs dialogs;

    DireradRoad(f.context, env, dialogs).run();

    // The page's checks asked for, and the history events written (uid and
    // event as one number).
    const int validated = f.host.calls.count(QStringLiteral("validateReturn"));
    QList<int> events;
    for (const ScriptedReturnHost::HistoryEvent& event : f.host.history)
        events << event.taxpayerId * 10000 + event.eventId;

    const QStringList texts = shown(f.prompter);
    bool wasTold = false;
    for (const QString& text : texts)
        wasTold = wasTold || text.startsWith(told);
    QVERIFY2(wasTold, qPrintable(texts.join("\n|")));
    QCOMPARE(dialogs.submitted, offered ? 1 : 0);
    // The history event of the filing is written only for a return offered
    // for sending: uid 7, event 1018.
    QCOMPARE(events, offered ? QList<int>{71018} : QList<int>{});
    if (told == notConfigured) {
        // The road's first step: nothing else was looked at or asked.
        QCOMPARE(texts.size(), 1);
        QCOMPARE(validated, 0);
    }
    if (offered) {
        // The return keeps its name elements empty; the request carries the
        // name the road hands on.
        QCOMPARE(dialogs.name, QStringLiteral("Jean Tremblay"));
        const efilefixture::ParsedDocument doc = efilefixture::parse(dialogs.xml);
        QVERIFY(doc.wellFormed);
        QVERIFY(doc.has("comm:GivenName"));
        QCOMPARE(doc.text("comm:GivenName"), QString());
        QCOMPARE(doc.text("comm:FamilyName"), QString());
        QCOMPARE(doc.text("comm:AddressPostalCode"), QStringLiteral("K1A0A6"));
    }
    // No test-mode copy of the return is left behind on any way out.
    QCOMPARE(QDir(runFolder.path()).entryList(QDir::Files), QStringList());
}

void TestDireradRoadStops::confirmationsBeforeFiling_data()
{
    QTest::addColumn<QString>("stopAt"); // empty: every box is continued
    const QString fhsa =
        "If the taxpayer opened an FHSA account in the tax year, please tick the box at F68930 on the Schedule 15.";
    const QString rc210 = "If you or your spouse receive an RC210 slip with an amount in Box 10";
    QTest::newRow("every box continued") << QString();
    QTest::newRow("stopped at the FHSA reminder") << fhsa;
    QTest::newRow("stopped at the RC210 reminder") << rc210;
    QTest::newRow("stopped at the residency box") << "Please confirm tax residency of the tax payer.";
}

// Jean at 30, with a T4FHSA and an RC210 slip but no Schedule 15, filing
// with the confirmations on: the reminders (the FHSA and RC210 ones among
// them) are passed by choosing to continue, and the return reaches the submission dialog; a box stopped at
// ends the filing with a message that says so and names what to change.
void TestDireradRoadStops::confirmationsBeforeFiling()
{
    QFETCH(QString, stopAt);
    Jean jean;
    jean.t1().BirthDate.m_value = QDate(1994, 6, 15);
    jean.family.getTaxpayer()->NewSlipData(ENUMTYPE_SLIP(26), 0, 0); // T4FHSA
    jean.family.getTaxpayer()->NewSlipData(ENUMTYPE_SLIP(18), 0, 0); // RC210
    jean.family.Calculate(-1, nullptr);
    QCOMPARE(jean.t1().GetAge(), 30);
    QVERIFY(!jean.family.getTaxpayer()->GetFormData(205, false));
    QTemporaryDir runFolder;
    FeatureContextFixture f;
    f.context.family = &jean.family;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = "127.0.0.1:9";
    env.submission.exchange.testMode = true; // no season check
    env.runFolder = runFolder.path();
    env.noWarningMsg = false;
    RecordingDialogs dialogs;
    ConfirmationAnswers answers; // installed over the fixture's prompter
    answers.stopAt = stopAt;
    f.context.prompter = &answers;

    DireradRoad(f.context, env, dialogs).run();

    QList<PromptRecord> boxes;
    for (const PromptRecord& record : answers.records())
        if (record.kind == PromptKind::ContinueQuestion)
            boxes << record;
    QVERIFY(!answers.hadUnexpectedAnswer());
    const QStringList texts = shown(answers);
    const QString allShown = texts.join("\n|");
    // Every confirmation says what its buttons do.
    QVERIFY(!boxes.isEmpty());
    for (const PromptRecord& box : boxes) {
        QCOMPARE(box.buttonTexts.value(Prompt::Yes), QStringLiteral("Continue filing"));
        QCOMPARE(box.buttonTexts.value(Prompt::No), QStringLiteral("Stop and change the return"));
    }
    if (stopAt.isEmpty()) {
        QCOMPARE(dialogs.submitted, 1);
        QVERIFY2(allShown.contains("please tick the box at F68930 on the Schedule 15."), qPrintable(allShown));
        QVERIFY2(allShown.contains("RC210 slip"), qPrintable(allShown));
        QVERIFY2(!allShown.contains("Filing stopped"), qPrintable(allShown));
        return;
    }
    QCOMPARE(dialogs.submitted, 0);
    // The box stopped at is the last confirmation; then the message.
    QVERIFY(boxes.last().texts.join('\n').contains(stopAt));
    const PromptRecord& told = answers.records().last();
    QCOMPARE(told.kind, PromptKind::MessageBox);
    QCOMPARE(int(told.icon), int(Prompt::Information));
    const QString message = told.texts.join('\n');
    QVERIFY2(message.startsWith("Filing stopped: nothing was sent to CRA."), qPrintable(message));
    QVERIFY2(message.contains(stopAt), qPrintable(message));
    QVERIFY2(message.contains("Change the return as it says"), qPrintable(message));
    QVERIFY(f.host.history.isEmpty());
}


// The multi-year question records only what the user chose: Enter does not
// answer Yes for them, and a No at a later filing takes back an earlier Yes.
void TestDireradRoadStops::multiYearQuestionAnswersOnlyWhatIsChosen()
{
    Jean jean;
    QTemporaryDir runFolder;
    FeatureContextFixture f;
    f.context.family = &jean.family;
    DireradRoadEnvironment env;
    env.submission.exchange.direradHost = "127.0.0.1:9";
    env.submission.exchange.testMode = true; // no season check
    env.runFolder = runFolder.path();
    env.noWarningMsg = true;
    const auto fileWith = [&](MultiYearAnswer::Key key) {
        RecordingDialogs dialogs;
        MultiYearAnswer answers;
        answers.key = key;
        f.context.prompter = &answers;
        DireradRoad(f.context, env, dialogs).run();
        f.context.prompter = &f.prompter;
        return std::make_pair(answers.defaultButton, dialogs.submitted);
    };

    // Enter: the box's default is No, and nothing is recorded as Yes.
    const auto entered = fileWith(MultiYearAnswer::Enter);
    QCOMPARE(int(entered.first), int(Prompt::No));
    QCOMPARE(entered.second, 1);
    QCOMPARE(jean.t1().MultiYearFlag.m_value, 0);

    QCOMPARE(fileWith(MultiYearAnswer::Yes).second, 1);
    QCOMPARE(jean.t1().MultiYearFlag.m_value, 1);

    // A later filing answered No: the earlier Yes is gone.
    QCOMPARE(fileWith(MultiYearAnswer::No).second, 1);
    QCOMPARE(jean.t1().MultiYearFlag.m_value, 0);
}

QTEST_GUILESS_MAIN(TestDireradRoadStops)
#include "tst_direradroadstops.moc"
