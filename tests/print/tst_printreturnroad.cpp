// The print road whole and headless: its questions, the page (a scripted
// ReturnHost), the e-signature service's part and the engine scripted, so
// that each step's order, what it hands on and where it stops are seen.
// The engine itself prints in tests/workspace/tst_printroad.cpp.
#include <QtTest>

#include "common/featurecontextfixture.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/individualtaxdata.h"
#include "print/esign/quillorclientletter.h"
#include "print/printreturnroad.h"
#include "print/printroad.h"

#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kOntario = 9;
const QString kReturnEmail = QStringLiteral("jean@exemple.ca");
const QString kOtherEmail = QStringLiteral("autre@exemple.ca");

// The answers of the questions, and what was asked in order.
struct ScriptedQuestions : PrintQuestions
{
    bool printDespiteErrors = false;
    std::optional<PrintOptions> options; // nothing: the options are cancelled
    std::optional<QString> deliverTo;    // nothing: the offer is declined

    QStringList asked;
    PrintOptions defaultsSeen;
    QString offeredPdf, offeredEmail;
    int busyDepth = 0;
    int busyCalls = 0;

    bool confirmPrintDespiteErrors() override
    {
        asked << QStringLiteral("confirm");
        return printDespiteErrors;
    }
    std::optional<PrintOptions> printOptions(const PrintOptions& defaults) override
    {
        asked << QStringLiteral("options");
        defaultsSeen = defaults;
        return options;
    }
    std::optional<QString> offerDelivery(const QString& pdf, const QString& email) override
    {
        asked << QStringLiteral("offer");
        offeredPdf = pdf;
        offeredEmail = email;
        return deliverTo;
    }
    void busy(bool working) override
    {
        busyDepth += working ? 1 : -1;
        ++busyCalls;
    }
};

// The e-signature service's part, recorded.
struct ScriptedServices : PrintServices
{
    bool lookedFor = false;
    int fetchResult = QuillorClientLetter::NotDeployed;
    QString fetchRefusal;
    QStringList calls;
    QString fetchPdfFolder, fetchXmlFolder;
    struct Delivery
    {
        int form = -1;
        QString email, sin, firstName, pdf;
    };
    QList<Delivery> deliveries;

    bool clientLetterLookedFor() const override { return lookedFor; }
    void markClientLetterLookedFor() override { lookedFor = true; }
    int fetchCustomizedClientLetter(CString pdfFolder, const CString& xmlFolder, QString* refusal) override
    {
        calls << QStringLiteral("fetch");
        fetchPdfFolder = pdfFolder;
        fetchXmlFolder = xmlFolder;
        if (refusal)
            *refusal = fetchRefusal;
        return fetchResult;
    }
    void _SubmitDocDelivery(ENUMTYPE_FORM form, const QString& toEmail, const CString& sin, const CString& firstName,
                            const CString& pdfPath) override
    {
        calls << QStringLiteral("deliver");
        deliveries << Delivery{int(form), toEmail, sin, firstName, pdfPath};
    }
};

// The engine: each job writes a small PDF into the folder it is given, as
// the real one does, unless a code is set.
struct ScriptedEngine : PrintEngine
{
    int initCode = 0;
    int jobCode = 0;
    bool writesPdf = true;
    int inits = 0;
    struct Job
    {
        QString returnFile;
        bool spouse = false;
        int mode = -1, category = -1, formId = -1, flags = -1;
        QString folder;
    };
    QList<Job> jobs;

    int init() override
    {
        ++inits;
        return initCode;
    }
    int doJob(CString& returnFile, bool spouse, int mode, int category, int formId, int flags,
              const char* outputFolder, CString& pdf) override
    {
        jobs << Job{returnFile, spouse, mode, category, formId, flags, QString::fromUtf8(outputFolder)};
        if (jobCode != 0)
            return jobCode;
        pdf = QStringLiteral("%1/job-%2.pdf").arg(QString::fromUtf8(outputFolder)).arg(jobs.size());
        if (writesPdf) {
            QFile file(pdf);
            if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4\n%%EOF\n") <= 0)
                return -1;
        }
        return 0;
    }
    QString lastJobUnprinted() const override { return QStringLiteral("T4 slip"); }
    QString builtInLetterReason;
    QString lastJobBuiltInLetterReason() const override { return builtInLetterReason; }
};

const char* const kSaveFirstQuestion =
    "This return has not been saved to a file yet, and the printable file is made from the saved return. Save it "
    "now? The print goes on once it is saved.";

} // namespace

class TestPrintReturnRoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stopsBeforeTheJob_data();
    void stopsBeforeTheJob();
    void condensedPrintsTheWholeReturnWithoutTheClientLetter();
    void clientCopyOfTheSelectedItem_data();
    void clientCopyOfTheSelectedItem();
    void acceptedOfferDeliversThePdf_data();
    void acceptedOfferDeliversThePdf();
    void clientLetterIsLookedForOnceARun();
    void refusedClientLetterIsTold();
    void builtInLetterIsTold();
    void failedStepsTellWhy_data();
    void failedStepsTellWhy();
    void neverSavedReturnIsSavedFirst_data();
    void neverSavedReturnIsSavedFirst();
    void signatureRequestPrintsTheFormAlone();
    void signatureRequestForAMissingFormTells();

private:
    PrintReturnRoad road() { return PrintReturnRoad(m_fixture->context, m_questions, m_services, &m_engine); }
    QStringList toldTexts() const
    {
        QStringList texts;
        for (const PromptRecord& record : m_fixture->prompter.records())
            texts << record.texts;
        return texts;
    }
    // The current person's e-mail address (15) or second address (16).
    bool setEmail(int code, const QString& address)
    {
        TaxData_T1New* t1 = m_family->getCurIndvTaxData()->GetT1();
        CStringField* field = t1 ? t1->textFieldByCode(code) : nullptr;
        if (!field)
            return false;
        field->m_value = address;
        return true;
    }
    static PrintOptions clientCopy()
    {
        PrintOptions options;
        return options;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<FeatureContextFixture> m_fixture;
    std::unique_ptr<CFamilyTaxData> m_family;
    ScriptedQuestions m_questions;
    ScriptedServices m_services;
    ScriptedEngine m_engine;
    QString m_pdfFolder;
};

void TestPrintReturnRoad::init()
{
    QVERIFY(m_dir.isValid());
    m_fixture = std::make_unique<FeatureContextFixture>();
    m_family = std::make_unique<CFamilyTaxData>(MULTIPROVS_MODE_RESIDENCE);
    NewReturnBasicData record;
    record.FirstName = CString("Jean");
    record.LastName = CString("Tremblay");
    record.sin = CString("123456782");
    record.dob = QDate(1975, 6, 15);
    record.TaxPronv = kOntario;
    record.MaritalStatus = 5;
    m_family->NewData(&record);
    QVERIFY(setEmail(15, kReturnEmail));

    m_questions = ScriptedQuestions();
    m_services = ScriptedServices();
    m_engine = ScriptedEngine();
    // A folder of each test's own, made by the road.
    m_pdfFolder = m_dir.filePath(QStringLiteral("pdf-%1-%2")
                                     .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                          QString::fromLatin1(QTest::currentDataTag()))
                                     .replace(' ', '-'));
    FeatureContext& context = m_fixture->context;
    context.family = m_family.get();
    context.settings.pdfFolder = m_pdfFolder;
    context.settings.print.pdfBesideReturn = 0;
    context.settings.print.templateFolder = m_dir.filePath("templates");
    context.settings.print.layoutFolder = m_dir.filePath("layouts");
    QVERIFY(QDir().mkpath(context.settings.print.templateFolder));
    m_fixture->host.filePath = m_dir.filePath("returns/jean.r24");
}

void TestPrintReturnRoad::cleanup()
{
    if (m_family)
        m_family->FreeData();
    m_family.reset();
    m_fixture.reset();
}

void TestPrintReturnRoad::stopsBeforeTheJob_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("printDespiteErrors");
    QTest::addColumn<bool>("optionsChosen");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("pageCalls");
    QTest::addColumn<int>("engineStarts");
    const QStringList validate{"validateReturnAskingFirst"};
    QTest::newRow("errors, not printed after all")
        << 3 << false << true << true << QStringList{"confirm"} << validate << 0;
    QTest::newRow("errors, printed after all, options cancelled")
        << 3 << true << false << true << QStringList{"confirm", "options"} << validate << 0;
    QTest::newRow("no errors, options cancelled") << 0 << false << false << true << QStringList{"options"} << validate
                                                  << 0;
    // The engine starts first, then the return is saved: a failed save
    // (the page told why) prints nothing and offers nothing.
    QTest::newRow("save fails") << 0 << false << true << false << QStringList{"options"}
                                << QStringList{"validateReturnAskingFirst", "saveWithBackup"} << 1;
}

void TestPrintReturnRoad::stopsBeforeTheJob()
{
    QFETCH(int, errors);
    QFETCH(bool, printDespiteErrors);
    QFETCH(bool, optionsChosen);
    QFETCH(bool, saveSucceeds);
    m_fixture->host.returnErrors = errors;
    m_fixture->host.saveSucceeds = saveSucceeds;
    m_questions.printDespiteErrors = printDespiteErrors;
    if (optionsChosen)
        m_questions.options = clientCopy();
    m_questions.deliverTo = kOtherEmail;

    road().run();

    QTEST(m_questions.asked, "asked");
    QTEST(m_fixture->host.calls, "pageCalls");
    QTEST(m_engine.inits, "engineStarts");
    QVERIFY(m_engine.jobs.isEmpty());
    QVERIFY(m_services.calls.isEmpty());
    QCOMPARE(m_fixture->prompter.records().size(), 0);
    QCOMPARE(m_questions.busyDepth, 0);
    QVERIFY(!QFileInfo::exists(m_pdfFolder));
}

void TestPrintReturnRoad::condensedPrintsTheWholeReturnWithoutTheClientLetter()
{
    m_fixture->context.settings.esign.customizedClientLetter = true;
    m_fixture->context.settings.print.clientLetterByDefault = true;
    PrintOptions condensed;
    condensed.condensed = true;
    // Choices of a client copy that a condensed print does not take.
    condensed.currentFormOnly = condensed.clientLetter = condensed.invoice = condensed.fullSin = true;
    m_questions.options = condensed;
    m_fixture->host.selection = {0, int(FORM_T183), 5};

    road().run();

    // The options open with the client letter the setting asks for.
    QVERIFY(m_questions.defaultsSeen.clientLetter);
    QCOMPARE(m_questions.asked, (QStringList{"options", "offer"}));
    QCOMPARE(m_fixture->host.calls, (QStringList{"validateReturnAskingFirst", "saveWithBackup"}));
    QCOMPARE(m_engine.jobs.size(), 1);
    const ScriptedEngine::Job& job = m_engine.jobs.front();
    QCOMPARE(job.mode, int(PrintRoad::ModeCondensed));
    QCOMPARE(job.category, 0);
    QCOMPARE(job.formId, 0);
    QCOMPARE(job.flags, 0);
    QVERIFY(!job.spouse);
    QCOMPARE(job.returnFile, m_fixture->host.filePath);
    QCOMPARE(job.folder, m_pdfFolder);
    // The client letter is a client copy's: not looked for.
    QCOMPARE(m_services.calls, QStringList());
    QVERIFY(!m_services.lookedFor);
    QCOMPARE(m_questions.offeredEmail, kReturnEmail);
    QCOMPARE(m_questions.offeredPdf, m_pdfFolder + "/job-1.pdf");
    // The wait cursor came and went with each engine call.
    QCOMPARE(m_questions.busyDepth, 0);
    QCOMPARE(m_questions.busyCalls, 4);
}

void TestPrintReturnRoad::clientCopyOfTheSelectedItem_data()
{
    QTest::addColumn<bool>("currentFormOnly");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("jobCategory");
    QTest::addColumn<int>("jobFormId");
    // Forms (0), slips (1) and notes (3) print the one item by its id; any
    // other category of the tree prints all of its kind.
    QTest::newRow("form selected") << true << 0 << int(FORM_T183) << 4 << 0 << 4;
    QTest::newRow("slip selected") << true << 1 << 5 << 42 << 1 << 42;
    QTest::newRow("note selected") << true << 3 << 2 << 7 << 3 << 7;
    QTest::newRow("group selected") << true << 2 << 5 << 42 << 2 << 0;
    QTest::newRow("whole return") << false << 1 << 5 << 42 << 0 << 0;
}

void TestPrintReturnRoad::clientCopyOfTheSelectedItem()
{
    QFETCH(bool, currentFormOnly);
    QFETCH(int, category);
    QFETCH(int, type);
    QFETCH(int, id);
    PrintOptions options;
    options.currentFormOnly = currentFormOnly;
    options.clientLetter = true;
    options.invoice = true;
    options.fullSin = true;
    m_questions.options = options;
    m_fixture->host.selection = {category, type, id};
    m_fixture->context.settings.print.tellSelection = 1;

    road().run();

    QCOMPARE(m_engine.jobs.size(), 1);
    const ScriptedEngine::Job& job = m_engine.jobs.front();
    QCOMPARE(job.mode, int(PrintRoad::ModeClientCopy));
    QTEST(job.category, "jobCategory");
    QTEST(job.formId, "jobFormId");
    // Client letter (bits 4 and 32), invoice (8) and full S.I.N. (16).
    QCOMPARE(job.flags, 36 + 8 + 16);
    // The selection the engine gets is told when the settings ask for it.
    QFETCH(int, jobCategory);
    QFETCH(int, jobFormId);
    const int jobType = currentFormOnly ? type : 0;
    QCOMPARE(toldTexts(), QStringList{QStringLiteral("print category - %1 formtype %2 formid %3")
                                          .arg(jobCategory)
                                          .arg(jobType)
                                          .arg(jobFormId)});
}

void TestPrintReturnRoad::acceptedOfferDeliversThePdf_data()
{
    QTest::addColumn<QString>("firstAddress");
    QTest::addColumn<QString>("secondAddress");
    QTest::addColumn<QString>("offered");
    QTest::newRow("first address") << kReturnEmail << "second@exemple.ca" << kReturnEmail;
    QTest::newRow("second address when no first") << "" << "second@exemple.ca"
                                                  << "second@exemple.ca";
}

void TestPrintReturnRoad::acceptedOfferDeliversThePdf()
{
    QFETCH(QString, firstAddress);
    QFETCH(QString, secondAddress);
    QVERIFY(setEmail(15, firstAddress));
    QVERIFY(setEmail(16, secondAddress));
    PrintOptions options;
    options.currentFormOnly = true;
    m_questions.options = options;
    m_questions.deliverTo = kOtherEmail;
    m_fixture->host.selection = {0, int(FORM_T183), 4};

    road().run();

    QCOMPARE(m_questions.asked, (QStringList{"options", "offer"}));
    QTEST(m_questions.offeredEmail, "offered");
    QCOMPARE(m_services.calls, QStringList{"deliver"});
    const ScriptedServices::Delivery& delivery = m_services.deliveries.front();
    QCOMPARE(delivery.form, int(FORM_T183));
    QCOMPARE(delivery.email, kOtherEmail);
    QCOMPARE(delivery.sin, QString("123456782"));
    QCOMPARE(delivery.firstName, QString("Jean"));
    QCOMPARE(delivery.pdf, m_pdfFolder + "/job-1.pdf");
    QVERIFY(QFileInfo(delivery.pdf).size() > 0);
    // The preparer's block was written for the job (empty: no file).
    QVERIFY(!QFileInfo::exists(m_fixture->context.settings.print.templateFolder + "/preparer.properties"));
}

void TestPrintReturnRoad::clientLetterIsLookedForOnceARun()
{
    m_fixture->context.settings.esign.customizedClientLetter = true;
    m_questions.options = clientCopy();
    m_services.fetchResult = QuillorClientLetter::Deployed;

    road().run();
    road().run();

    QCOMPARE(m_services.calls, QStringList{"fetch"});
    QCOMPARE(m_services.fetchPdfFolder, m_fixture->context.settings.print.templateFolder);
    QCOMPARE(m_services.fetchXmlFolder, m_fixture->context.settings.print.layoutFolder);
    QVERIFY(m_services.lookedFor);
    QCOMPARE(toldTexts(), QStringList{"Customized client letter is deployed!"});
    QCOMPARE(m_engine.jobs.size(), 2);
}

// A letter the service offers that fails its checks is not deployed, and the
// user is told why before the print, which goes on with the letter kept.
void TestPrintReturnRoad::refusedClientLetterIsTold()
{
    m_fixture->context.settings.esign.customizedClientLetter = true;
    m_questions.options = clientCopy();
    m_services.fetchResult = QuillorClientLetter::Refused;
    m_services.fetchRefusal = QStringLiteral("the layout is refused: it holds a document type declaration (DOCTYPE).");

    road().run();

    QCOMPARE(m_services.calls, QStringList{"fetch"});
    QVERIFY(m_services.lookedFor);
    QCOMPARE(toldTexts(), QStringList{"The new customized client letter from Quillor is not deployed: the layout is "
                                      "refused: it holds a document type declaration (DOCTYPE).\n\nThe client letter "
                                      "used until now is kept."});
    QCOMPARE(m_engine.jobs.size(), 1);
}

// A print for which the engine put its built-in letter in place of the
// preparer's (a layout it cannot read): the user is told why, after the
// print and before the offer to deliver it.
void TestPrintReturnRoad::builtInLetterIsTold()
{
    m_questions.options = clientCopy();
    m_engine.builtInLetterReason = QStringLiteral("its layout t1_clientletter_own.xml cannot be read (DOCTYPE is "
                                                  "disallowed)");

    road().run();

    QCOMPARE(m_engine.jobs.size(), 1);
    QCOMPARE(toldTexts(), QStringList{"The customized client letter could not be used: its layout "
                                      "t1_clientletter_own.xml cannot be read (DOCTYPE is disallowed). The built-in "
                                      "client letter is printed instead."});
    QCOMPARE(m_questions.asked, (QStringList{"options", "offer"}));
}

void TestPrintReturnRoad::failedStepsTellWhy_data()
{
    QTest::addColumn<int>("initCode");
    QTest::addColumn<int>("jobCode");
    QTest::addColumn<bool>("writesPdf");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("jobs");
    QTest::newRow("engine does not start")
        << -21 << 0 << true << true << QStringList{PrintRoad::environmentErrorText(-21)} << 0;
    QTest::newRow("return never saved, the save declined") << 0 << 0 << true << false
                                                          << QStringList{kSaveFirstQuestion} << 0;
    QTest::newRow("job fails") << 0 << -120 << true << true << QStringList{PrintRoad::jobErrorText(-120, "T4 slip")}
                               << 1;
    QTest::newRow("no new PDF") << 0 << 0 << false << true
                                << QStringList{"PDF file is created with zero content, usually it means anti-virus "
                                               "software blocks file generation."}
                                << 1;
}

void TestPrintReturnRoad::failedStepsTellWhy()
{
    QFETCH(int, initCode);
    QFETCH(int, jobCode);
    QFETCH(bool, writesPdf);
    QFETCH(bool, saved);
    m_engine.initCode = initCode;
    m_engine.jobCode = jobCode;
    m_engine.writesPdf = writesPdf;
    if (!saved)
        m_fixture->host.filePath.clear();
    m_questions.options = clientCopy();
    m_questions.deliverTo = kOtherEmail;

    road().run();

    QTEST(toldTexts(), "told");
    QTEST(int(m_engine.jobs.size()), "jobs");
    QVERIFY(!m_questions.asked.contains("offer"));
    QVERIFY(m_services.calls.isEmpty());
    QCOMPARE(m_questions.busyDepth, 0);
}

void TestPrintReturnRoad::neverSavedReturnIsSavedFirst_data()
{
    QTest::addColumn<int>("answer");         // to the question, a Prompt button
    QTest::addColumn<QString>("chosenFile"); // in Save As; empty: none chosen
    QTest::addColumn<QStringList>("pageCalls");
    QTest::addColumn<int>("jobs");
    QTest::newRow("saved under the name chosen")
        << int(Prompt::Save) << "returns/new.r24" << QStringList{"validateReturnAskingFirst", "saveAs"} << 1;
    QTest::newRow("no file chosen") << int(Prompt::Save) << "" << QStringList{"validateReturnAskingFirst", "saveAs"}
                                    << 0;
    QTest::newRow("save declined") << int(Prompt::Cancel) << "returns/new.r24"
                                   << QStringList{"validateReturnAskingFirst"} << 0;
}

// A return never saved is offered Save As once its options are chosen, and
// the print goes on with those options from the file just written.
void TestPrintReturnRoad::neverSavedReturnIsSavedFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, chosenFile);
    QFETCH(int, jobs);
    m_fixture->host.filePath.clear();
    if (!chosenFile.isEmpty())
        m_fixture->host.saveAsPath = m_dir.filePath(chosenFile);
    PrintOptions options;
    options.invoice = true;
    options.fullSin = true;
    m_questions.options = options;
    m_fixture->prompter.queueButton(Prompt::StandardButton(answer));

    road().run();

    QCOMPARE(toldTexts(), QStringList{kSaveFirstQuestion});
    const PromptRecord& asked = m_fixture->prompter.records().first();
    QCOMPARE(asked.buttons, Prompt::StandardButtons(Prompt::Save | Prompt::Cancel));
    QCOMPARE(asked.buttonTexts.value(Prompt::Save), QStringLiteral("Save As ..."));
    QVERIFY(!asked.unexpectedAnswer);
    QTEST(m_fixture->host.calls, "pageCalls");
    QCOMPARE(int(m_engine.jobs.size()), jobs);
    if (jobs == 0)
        return;
    // Saved once, and printed from the file chosen with the options chosen
    // before the save.
    const ScriptedEngine::Job& job = m_engine.jobs.first();
    QCOMPARE(job.returnFile, m_dir.filePath(chosenFile));
    QCOMPARE(job.flags, PrintRoad::printFlags(0, 1, 1));
    QCOMPARE(m_questions.asked, (QStringList{"options", "offer"}));
}

void TestPrintReturnRoad::signatureRequestPrintsTheFormAlone()
{
    STRUCT_FORMDATA_ITEM_2004* item = m_family->GetFormDataItem(FORM_T183, true);
    QVERIFY(item);
    m_questions.deliverTo = kOtherEmail;

    QVERIFY(road().printFormForSignature(FORM_T183));

    // No validation and no options: the form alone, as a client copy.
    QCOMPARE(m_questions.asked, QStringList{"offer"});
    QCOMPARE(m_fixture->host.calls, QStringList{"saveWithBackup"});
    QCOMPARE(m_engine.jobs.size(), 1);
    QCOMPARE(m_engine.jobs.front().mode, int(PrintRoad::ModeClientCopy));
    QCOMPARE(m_engine.jobs.front().formId, item->id);
    QCOMPARE(m_engine.jobs.front().flags, 0);
    QCOMPARE(m_services.deliveries.size(), 1);
    QCOMPARE(m_services.deliveries.front().form, int(FORM_T183));
}

void TestPrintReturnRoad::signatureRequestForAMissingFormTells()
{
    QVERIFY(!m_family->GetFormDataItem(FORM_T183, false));

    QVERIFY(!road().printFormForSignature(FORM_T183));

    QCOMPARE(toldTexts(), QStringList{QStringLiteral("Form[%1] is not in the tax return.")
                                          .arg(QString::fromUtf8(getFormCode(FORM_T183)))});
    QVERIFY(m_engine.jobs.isEmpty());
    QVERIFY(m_fixture->host.calls.isEmpty());
}

QTEST_GUILESS_MAIN(TestPrintReturnRoad)
#include "tst_printreturnroad.moc"
