// What leaves the program for every golden return stays the same, byte for
// byte: for each person, the DIRERAD electronic return and the request that
// carries it as the fake agency received it, the EFILE return and its
// request, and the barcode archive's records (what the PDF417 symbols of the
// condensed print carry). A small return of its own carries what no golden
// return has: the T1135 statement with its request, the terms request and
// the T1013 request. The clock, the preparer's settings and the hosts are
// fixed, so a change of any byte is a change of the code that makes it.
//
// The filings go through the roads' own sending steps to the fake agency on
// 127.0.0.1, and what is kept is the body the agency received. Nothing of a
// body varies from run to run, so nothing is masked; the HTTP head is not
// kept, as it names the fake agency's port, which the system picks.
//
// When a change of a document is meant, write the expected files afresh with
// VR_GOLDEN_UPDATE=1 and review their diff (see HACKING, "Golden returns").
#include <QtTest>

#include "common/goldenfiles.h"
#include "common/featurecontextfixture.h"
#include "common/goldenpreparer.h"
#include "companion/core/appclock.h"
#include "companion/core/qwebclient.h"
#include "companion/forms/federal/mirroring.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "efilefixture.h"
#include "fakes/agency/fakeagencyserver.h"
#include "filing/GenerateElectronicFile.h"
#include "filing/barcodearchive.h"
#include "filing/direradsending.h"
#include "filing/efilesending.h"
#include "filing/filingrequest.h"
#include "filing/filingwebclient.h"
#include "filing/requestcompose.h"
#include "filing/t1013submission.h"
#include "filing/t1135road.h"
#include "filing/t1135statement.h"
#include "model/barcodeblock.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kFixtures = QStringLiteral(VR_TESTS_SOURCE_DIR "/fixtures");
const QString kExpectedDir = kFixtures + QStringLiteral("/golden/expected/documents");
// Within the filing season, so that nothing of a road stops for the date.
const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));
const char* const kEfileNumber = goldenpreparer::kEfileNumber;
const char* const kEfilePassword = goldenpreparer::kEfilePassword;

#define COMPARE_DOCUMENT(name, actual)                                                                             \
    do {                                                                                                           \
        QString why;                                                                                               \
        QVERIFY2(sameAsExpected((name), (actual), why), qPrintable(why));                                          \
    } while (false)

// The preparer's settings, fixed (the barcode records the prints' golden
// test decodes are made under the same).
void usePreparerSettings() { goldenpreparer::install(); }

// The user of the DIRERAD and EFILE sending: agrees to the terms, types no
// test case; what was shown is kept for a failure's message.
class AgreeingUser : public DireradSendingQuestions
{
public:
    FilingResultReport shown;
    bool agreeToTerms(const SoapFilingResult&, bool) override { return true; }
    void afterAcceptance(bool, double) override {}
    QString testCaseText() override { return QString(); }
    void showResult(const FilingResultReport& report) override { shown = report; }
    QWidget* promptParent() const override { return nullptr; }
};

// The user of the T1135 road: OK on the filing dialog, agrees to the terms.
class AgreeingT1135User : public T1135Questions
{
public:
    bool confirmFiling(const FormFilingRequest&) override { return true; }
    void filingEnded() override {}
    bool agreeToTerms(const SoapFilingResult&) override { return true; }
    void showResult(const FilingResultReport&) override {}
    QWidget* promptParent() const override { return nullptr; }
};

QString reportText(const FilingResultReport& report)
{
    return report.overview + QLatin1Char(' ') + report.details + QLatin1Char(' ') + report.cause;
}

// The golden set's returns.
QFileInfoList goldenReturns()
{
    return QDir(kFixtures + QStringLiteral("/golden")).entryInfoList({QStringLiteral("*.r24")}, QDir::Files, QDir::Name);
}

struct Person
{
    int index;
    const char* name;
};
const Person kPersons[] = {{CFamilyTaxData::kTaxpayer, "taxpayer"}, {CFamilyTaxData::kSpouse, "spouse"}};

using goldenfiles::readBytes;
using goldenfiles::updating;
using goldenfiles::whereTheyPart;

bool sameAsExpected(const QString& name, const QByteArray& actual, QString& why)
{
    return goldenfiles::sameAsExpected(kExpectedDir, name, actual, why);
}

} // namespace

class TestGoldenDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void documentsOfEveryGoldenReturn_data();
    void documentsOfEveryGoldenReturn();
    void formsFiledApart();

private:
    // The bodies the agency received since the last clear, of endpoint and kind.
    QList<QByteArray> bodiesReceived(AgencyEndpoint endpoint, AgencyKind kind = AgencyKind::Any);
    DireradSubmissionSettings submissionSettings() const;
    // The current person's return xml as the road hands it to a sending.
    DireradSubmissionRequest requestFor(CFamilyTaxData& family, CString& xml) const;

    FakeAgencyServer m_agency;
    QTemporaryDir m_dir;
};

void TestGoldenDocuments::initTestCase()
{
    QVERIFY(QDir(kExpectedDir).exists() || (updating() && QDir().mkpath(kExpectedDir)));
    QVERIFY(goldenReturns().size() >= 10);
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
    QVERIFY2(m_agency.start(), qPrintable(m_agency.errorString()));
    FilingWebClient::setDefaultTimeoutSec(10);
    // As the program's start does: every saved person carries its barcode.
    installBarcodeBuilder();
    usePreparerSettings();
    AppClock::setFixed(kNow);
}

void TestGoldenDocuments::init()
{
    m_agency.script().clear();
    m_agency.recorder().clear();
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Terms, AgencyReply::fixture("terms.xml"));
    m_agency.script().setDefault(AgencyEndpoint::Direrad, AgencyKind::Return, AgencyReply::fixture("accepted.xml"));
    m_agency.script().setDefault(AgencyEndpoint::Efile, AgencyKind::Any,
                                 AgencyReply::fixture("efile-accepted-24.xml"));
    m_agency.script().setDefault(AgencyEndpoint::T1135, AgencyKind::Any, AgencyReply::fixture("t1135-accepted.xml"));
    m_agency.script().setDefault(AgencyEndpoint::T1013, AgencyKind::Any, AgencyReply::fixture("t1013-count1.xml"));
}

void TestGoldenDocuments::cleanupTestCase()
{
    AppClock::reset();
    FilingWebClient::setDefaultTimeoutSec(FilingWebClient::DefaultTimeoutSec);
}

QList<QByteArray> TestGoldenDocuments::bodiesReceived(AgencyEndpoint endpoint, AgencyKind kind)
{
    QList<QByteArray> bodies;
    for (const AgencyRequest& request : m_agency.recorder().requests())
        if (request.endpoint == endpoint && (kind == AgencyKind::Any || request.kind == kind))
            bodies << request.http.body;
    return bodies;
}

DireradSubmissionRequest TestGoldenDocuments::requestFor(CFamilyTaxData& family, CString& xml) const
{
    DireradSubmissionRequest request;
    request.family = &family;
    request.xml = &xml;
    request.status = family.GetReturnStatusString(0);
    family.getFedStringClaimed(17, request.name); // the person's full name
    request.settings = submissionSettings();
    return request;
}

DireradSubmissionSettings TestGoldenDocuments::submissionSettings() const
{
    DireradSubmissionSettings s;
    s.exchange.direradHost = m_agency.hostAndPort();
    s.exchange.efileHost = m_agency.hostAndPort();
    s.exchange.t1013Host = m_agency.hostAndPort();
    s.exchange.testMode = false;
    s.exchange.resultFilePath = m_dir.filePath(QStringLiteral("netfileresult.txt"));
    s.filingLogPath = m_dir.filePath(QStringLiteral("netfilelog.txt"));
    s.fixedTime = kNow;
    s.efileNumber = CString(kEfileNumber);
    s.efilePassword = CString(kEfilePassword);
    return s;
}

void TestGoldenDocuments::documentsOfEveryGoldenReturn_data()
{
    QTest::addColumn<QString>("path");
    for (const QFileInfo& info : goldenReturns())
        QTest::newRow(qPrintable(info.completeBaseName())) << info.filePath();
}

void TestGoldenDocuments::documentsOfEveryGoldenReturn()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter; // whatever a road asks is answered and kept
    int code = -99;
    std::unique_ptr<CFamilyTaxData> family(CFamilyTaxData::serializeFromFile(CString(path), code));
    QVERIFY(family);
    QCOMPARE(code, 0);
    family->Calculate(0, nullptr);
    const QString stem = QStringLiteral("golden-") + QFileInfo(path).completeBaseName() + QLatin1Char('-');
    const bool coupled = family->IsCoupledReturn() && family->getSpouse();
    // A return read as single that was kept as coupled would otherwise lose
    // its spouse's documents unnoticed.
    if (!coupled && !updating())
        QVERIFY2(!QFile::exists(kExpectedDir + QLatin1Char('/') + stem + QStringLiteral("spouse.direrad.xml")),
                 "the spouse's documents are kept, and the return has no spouse");

    // The DIRERAD return of each person as the road builds and sends it, and
    // the person's barcode records.
    for (const Person& person : kPersons) {
        if (person.index == CFamilyTaxData::kSpouse && !coupled)
            continue;
        QCOMPARE(family->setCurIndv(person.index), person.index);
        const QString name = stem + QLatin1String(person.name);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(*family, xml, efilefixture::kDirerad, &problem), int(ElectronicFileBuilt));
        COMPARE_DOCUMENT(name + ".direrad.xml", QString(xml).toUtf8());

        m_agency.recorder().clear();
        const DireradSubmissionRequest request = requestFor(*family, xml);
        AgreeingUser user;
        const DireradSubmissionResult sent = sendDireradReturn(request, user);
        QVERIFY2(sent.outcome == DireradOutcome::Accepted, qPrintable(reportText(user.shown)));
        const QList<QByteArray> returns = bodiesReceived(AgencyEndpoint::Direrad, AgencyKind::Return);
        QCOMPARE(returns.size(), 1);
        COMPARE_DOCUMENT(name + ".direrad-request.xml", returns.front());

        BarcodeBlock block;
        const IndividualTaxData& individual = *family->getCurIndvTaxData();
        const bool eligible = buildBarcodeArchive(individual, block);
        COMPARE_DOCUMENT(name + ".barcode-0.bin", eligible ? block.t1Archive : QByteArray());
        for (int n = 0; n < BarcodeBlock::kMaxStatementBlocks; ++n)
            COMPARE_DOCUMENT(name + QStringLiteral(".barcode-%1.bin").arg(n + 1),
                             eligible && n < block.statements.size() ? block.statements.at(n) : QByteArray());
    }

    // EFILE: a preparer's filing needs the client's T183, which the golden
    // returns do not have; each person is given one, signed at a fixed time.
    for (const Person& person : kPersons) {
        if (person.index == CFamilyTaxData::kSpouse && !coupled)
            continue;
        QCOMPARE(family->setCurIndv(person.index), person.index);
        const QString name = stem + QLatin1String(person.name);
        IndividualTaxData* individual = family->getCurIndvTaxData();
        STRUCT_FORMDATA_ITEM_2004* item = individual->NewFormDataItem(FORM_T183, 0, true, 0, true);
        auto* t183 = item ? qobject_cast<TaxData_T183New*>(item->data) : nullptr;
        QVERIFY(t183);
        t183->RepresentativeAuthorized.m_value = 1;
        t183->RepresentativeExpiry.m_value = QDate(2026, 4, 30);
        t183->NOARetrievalAuthorized.m_value = 1;
        t183->ESigned.m_value = 1;
        t183->ESignedTime.m_value = CString("2025-03-01 10:20:30");
        family->Calculate(0, nullptr);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(*family, xml, efilefixture::kEfile, &problem), int(ElectronicFileBuilt));
        COMPARE_DOCUMENT(name + ".efile.xml", QString(xml).toUtf8());

        m_agency.recorder().clear();
        const DireradSubmissionRequest request = requestFor(*family, xml);
        AgreeingUser user;
        const DireradSubmissionResult sent = sendEfileReturn(request, user);
        // A refusal before sending is told in a message, not in the result.
        QStringList told;
        for (const PromptRecord& record : prompter.records())
            told << record.texts.join(QLatin1Char(' '));
        QVERIFY2(sent.outcome == DireradOutcome::Accepted, qPrintable(reportText(user.shown) + told.join(" | ")));
        const QList<QByteArray> bodies = bodiesReceived(AgencyEndpoint::Efile);
        QCOMPARE(bodies.size(), 1);
        COMPARE_DOCUMENT(name + ".efile-request.xml", bodies.front());
    }
    family->FreeData();
}

// Jean Tremblay of Ottawa with a T1135 (foreign property of 150,000 held
// abroad) and a T1013 authorising a representative: the statement, its
// request, the agency's terms request, and the T1013 request.
void TestGoldenDocuments::formsFiledApart()
{
    CFamilyTaxData family;
    efilefixture::newFilableJean(family);
    usePreparerSettings(); // the fixture sets its own software codes
    IndividualTaxData* person = family.getTaxpayer();
    QVERIFY(efilefixture::addT1135Statement(person));
    STRUCT_FORMDATA_ITEM_2004* item = person->NewFormDataItem(FORM_T1013, 0, true, 0, true);
    auto* t1013 = item ? qobject_cast<TaxData_T1013New*>(item->data) : nullptr;
    QVERIFY(t1013);
    t1013->RepresentativeName.m_value = CString("Pat Preparer");
    t1013->RepresentativeId.m_value = CString("RP1234567");
    t1013->AuthorizationLevel.m_value = 2;
    t1013->ExpiryDate.m_value = QDate(2026, 12, 31);
    family.Calculate(-1, nullptr);

    CString statement;
    QCOMPARE(getT1135XMLContent(family, statement), int(T1135StatementBuilt));
    COMPARE_DOCUMENT("forms-jean.t1135.xml", QString(statement).toUtf8());

    // The T1135 road whole, from its checks to the agency.
    FeatureContextFixture f;
    f.context.family = &family;
    f.context.fixedTime = kNow;
    T1135RoadEnvironment env;
    const DireradSubmissionSettings exchange = submissionSettings();
    env.filing.exchange = exchange.exchange;
    env.filing.filingLogPath = exchange.filingLogPath;
    env.filing.fixedTime = exchange.fixedTime;
    AgreeingT1135User user;
    T1135Road road(f.context, env, user);
    QCOMPARE(road.run(), int(T1135RoadFiled));
    QCOMPARE(road.stop(), T1135Road::Stop::Accepted);
    const QList<QByteArray> terms = bodiesReceived(AgencyEndpoint::Direrad, AgencyKind::Terms);
    QCOMPARE(terms.size(), 1);
    COMPARE_DOCUMENT("terms-request.xml", terms.front());
    const QList<QByteArray> statements = bodiesReceived(AgencyEndpoint::T1135);
    QCOMPARE(statements.size(), 1);
    COMPARE_DOCUMENT("forms-jean.t1135-request.xml", statements.front());

    // The T1013 as the form filing files it: the preparer's credentials and
    // the taxpayer in the request's head, the form's document as its body.
    TemplateValueMap values;
    putFilingRequest(buildFilingRequest(FORM_T1013, CString(kEfileNumber), CString(kEfilePassword),
                                        CString("123456782")),
                     RequestTemplateFamily::FormFiling, values);
    CString body("<t1013:Authorization><t1013:RepresentativeID>RP1234567</t1013:RepresentativeID>"
                 "<t1013:AuthorizationLevel>2</t1013:AuthorizationLevel></t1013:Authorization>");
    FormFilingSettings filing;
    filing.exchange = exchange.exchange;
    filing.filingLogPath = exchange.filingLogPath;
    filing.fixedTime = exchange.fixedTime;
    T1013Submission submission(&family, filing);
    QCOMPARE(submission.file(FORM_T1013, QStringLiteral("T1013"), values, body, CString("Jean Tremblay")), 0);
    QCOMPARE(submission.outcome(), T1013Submission::Outcome::Accepted);
    const QList<QByteArray> authorisations = bodiesReceived(AgencyEndpoint::T1013);
    QCOMPARE(authorisations.size(), 1);
    COMPARE_DOCUMENT("forms-jean.t1013-request.xml", authorisations.front());
    family.FreeData();
}

QTEST_GUILESS_MAIN(TestGoldenDocuments)
#include "tst_goldendocuments.moc"
