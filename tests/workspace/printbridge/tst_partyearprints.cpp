#include "bridgetest.h"

#include "common/newcomerreturn.h"
#include "companion/core/appclock.h"
#include "filing/barcodearchive.h"
#include "print/printroad.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

using namespace bridgetest;

// The newcomer to Manitoba (tests/common/newcomerreturn.h, worked by hand
// there from the agency's "Federal non-refundable tax credits for newcomers
// and emigrants" and Manitoba's 2024 MB428): 184 of 366 days resident, so
// the basic personal amounts are prorated, line 30000 15,705 x 184 / 366 =
// 7,895.41 and MB428 line 58040 15,780 x 184 / 366 = 7,933.11, and the
// balance owing is 1,948.68. Printed by the engine in a real Java VM from the
// return as the program saves it and read back with pdftotext: both the
// client copy and the paper return carry the prorated amounts beside their
// line numbers, not the full-year amounts a resident claims.
namespace {

const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));

// The print and pictures of its pages, kept among the artefacts to look at.
bool keepPictures(const QString& pdf, const QString& name)
{
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/partyear-prints");
    QDir().mkpath(pictures);
    for (const QString& old : QDir(pictures).entryList({name + QStringLiteral("*")}, QDir::Files))
        QFile::remove(pictures + QLatin1Char('/') + old);
    QFile::copy(pdf, pictures + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), pdf,
                                            pictures + QLatin1Char('/') + name});
    return draw.waitForFinished(120000) && draw.exitCode() == 0;
}


} // namespace

class TestPartYearPrints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothPrintsCarryTheProratedAmounts_data();
    void bothPrintsCarryTheProratedAmounts();

private:
    QString print(int mode, QString& why);

    QTemporaryDir m_dir;
    CT1AppConfig m_config;
    QString m_saved;
};

void TestPartYearPrints::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString pdfFolder = m_dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(pdfFolder));
    const QByteArray ini = "JAVACLASSPATH=" + engineJar().toUtf8() + "\nPDFPATH=" + pdfFolder.toUtf8()
                           + "\nXMLPATH=" + resourceFolder().toUtf8() + "/xml\n";
    QVERIFY(loadConfig(m_config, m_dir.path(), ini));
    m_config.RetPdfPath = m_dir.filePath(QStringLiteral("printed"));
    installConfig(m_config);
    QCOMPARE(JavaVMEnv::getInstance()->Init(), 0);
    installBarcodeBuilder();
    AppClock::setFixed(kNow);

    auto family = std::make_unique<CFamilyTaxData>();
    newcomerreturn::makeReturn(*family);
    family->Calculate(-1, nullptr);
    // The return the prints are made from holds the hand-worked figures.
    QCOMPARE(family->getTaxpayer()->GetT1()->line48500BalanceOwing.m_value, newcomerreturn::kBalanceOwing);
    m_saved = m_dir.filePath(QStringLiteral("Amina_Diallo.r24"));
    QString reason;
    QVERIFY2(family->saveToFile(CString(m_saved), 2, &reason) == 0, qPrintable(reason));
    family->FreeData();
}

void TestPartYearPrints::cleanupTestCase()
{
    AppClock::reset();
}

QString TestPartYearPrints::print(int mode, QString& why)
{
    const QString folder = m_dir.filePath(QStringLiteral("printed-%1").arg(mode));
    QDir().mkpath(folder);
    CString path(m_saved);
    CString pdf;
    const QByteArray output = folder.toUtf8();
    const int code = JavaVMEnv::getInstance()->doJob(path, false, mode, 0, 0, 0, output.constData(), pdf);
    if (code != 0) {
        why = QStringLiteral("the job ended with %1 (%2)").arg(code).arg(JavaVMEnv::getInstance()->lastJobUnprinted());
        return QString();
    }
    return QString(pdf);
}

void TestPartYearPrints::bothPrintsCarryTheProratedAmounts_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("client copy") << int(PrintRoad::ModeClientCopy);
    QTest::newRow("paper return") << int(PrintRoad::ModeCondensed);
}

void TestPartYearPrints::bothPrintsCarryTheProratedAmounts()
{
    QFETCH(int, mode);
    QString why;
    const QString pdf = print(mode, why);
    QVERIFY2(!pdf.isEmpty(), qPrintable(why));
    const QString flow = flowing(pdfText(pdf));
    QVERIFY(!flow.trimmed().isEmpty());
    QVERIFY2(keepPictures(pdf, mode == PrintRoad::ModeCondensed ? QStringLiteral("paper") : QStringLiteral("client")),
             qPrintable(pdf));

    // Each line as the hand working gives it, its amount shortly after its number.
    const struct { const char* line; const char* amount; } lines[] = {
        {"30000", "7,895.41"}, {"58040", "7,933.11"}, {"48500", "1,948.68"},
    };
    for (const auto& l : lines) {
        // A return without a barcode (no newcomer's has one) lists the
        // MB428's lines on its paper print below the T1's.
        const QRegularExpression shown(QStringLiteral("%1\\D{0,80}?%2").arg(QLatin1String(l.line),
                                                                         QRegularExpression::escape(QLatin1String(l.amount))));
        QVERIFY2(shown.match(flow).hasMatch(), qPrintable(QStringLiteral("line %1: ").arg(QLatin1String(l.line)) + flow));
    }
    // The full-year amounts a resident claims are on neither print.
    QVERIFY2(!flow.contains(QStringLiteral("15,705.00")), qPrintable(flow));
    QVERIFY2(!flow.contains(QStringLiteral("15,780.00")), qPrintable(flow));
}

BRIDGE_TEST_MAIN(TestPartYearPrints)
#include "tst_partyearprints.moc"
