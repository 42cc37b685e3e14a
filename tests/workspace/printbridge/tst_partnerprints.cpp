#include "bridgetest.h"

#include "common/partnerreturn.h"
#include "companion/core/appclock.h"
#include "filing/barcodearchive.h"
#include "model/barcodeblock.h"
#include "print/printroad.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

using namespace bridgetest;

// The active partner of Ontario (tests/common/partnerreturn.h, worked by
// hand there): a T4 of 60,000 and a T5013 with 5,000 in box 116, printed by
// the engine in a real Java VM from the return as the program saves it and
// read back with pdftotext: the client copy and the paper return each carry
// line 13500, the total income, the CPP on self-employment (22200, 31000,
// 42100) and the balance owing as worked by hand, and the paper return's
// PDF417 symbols carry the same amounts, read back with ZXing's reader.
namespace {

const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));

// Pictures of the pages (kept among the artefacts), and what their PDF417
// symbols hold, joined in page order.
QByteArray picturesAndSymbols(const QString& pdf, const QString& name, QString& why)
{
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/partner-prints");
    QDir().mkpath(pictures);
    for (const QString& old : QDir(pictures).entryList({name + QStringLiteral("*.png")}, QDir::Files))
        QFile::remove(pictures + QLatin1Char('/') + old);
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), pdf,
                                            pictures + QLatin1Char('/') + name});
    if (!draw.waitForFinished(120000) || draw.exitCode() != 0) {
        why = QStringLiteral("pdftoppm failed on ") + pdf;
        return QByteArray();
    }
    QByteArray symbols;
    for (const QString& file : QDir(pictures).entryList({name + QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        QProcess read;
        read.start(QStringLiteral("ZXingReader"), {QStringLiteral("-bytes"), QStringLiteral("-format"),
                                                   QStringLiteral("PDF417"), pictures + QLatin1Char('/') + file});
        if (!read.waitForFinished(60000)) {
            why = QStringLiteral("ZXingReader did not finish");
            return QByteArray();
        }
        symbols += read.readAllStandardOutput();
    }
    return symbols;
}


} // namespace

class TestPartnerPrints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothPrintsCarryThePartnersLines_data();
    void bothPrintsCarryThePartnersLines();

private:
    QString print(int mode, QString& why);

    QTemporaryDir m_dir;
    CT1AppConfig m_config;
    QString m_saved;
};

void TestPartnerPrints::initTestCase()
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
    partnerreturn::makeReturn(*family);
    family->Calculate(-1, nullptr);
    QCOMPARE(family->getTaxpayer()->GetT1()->line13500BusinessNet.m_value, 5000.0);
    m_saved = m_dir.filePath(QStringLiteral("Noah_Partridge.r24"));
    QString reason;
    QVERIFY2(family->saveToFile(CString(m_saved), 2, &reason) == 0, qPrintable(reason));
    family->FreeData();
}

void TestPartnerPrints::cleanupTestCase()
{
    AppClock::reset();
}

QString TestPartnerPrints::print(int mode, QString& why)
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

void TestPartnerPrints::bothPrintsCarryThePartnersLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("client copy") << int(PrintRoad::ModeClientCopy);
    QTest::newRow("paper return") << int(PrintRoad::ModeCondensed);
}

void TestPartnerPrints::bothPrintsCarryThePartnersLines()
{
    QFETCH(int, mode);
    QString why;
    const QString pdf = print(mode, why);
    QVERIFY2(!pdf.isEmpty(), qPrintable(why));
    const QString text = pdfText(pdf);
    QVERIFY(!text.isEmpty());
    const QString flow = flowing(text);
    const QByteArray symbols =
        picturesAndSymbols(pdf, mode == PrintRoad::ModeCondensed ? QStringLiteral("paper") : QStringLiteral("client"), why);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    // Each line as the hand working gives it.
    const struct { const char* line; const char* amount; const char* cents; } lines[] = {
        {"13500", "5,000.00", "500000"},   {"15000", "65,000.00", "6500000"}, {"22200", "347.50", "34750"},
        {"31000", "247.50", "24750"},      {"42100", "595.00", "59500"},      {"48500", "2,207.75", "220775"},
    };
    for (const auto& l : lines) {
        const QRegularExpression shown(QStringLiteral("%1\\D{0,80}?%2").arg(QLatin1String(l.line),
                                                                         QRegularExpression::escape(QLatin1String(l.amount))));
        QVERIFY2(shown.match(flow).hasMatch(), qPrintable(QStringLiteral("line %1: ").arg(QLatin1String(l.line)) + flow));
    }
    if (mode != PrintRoad::ModeCondensed)
        return;
    // The barcode carries the same lines, in cents without a point.
    const QList<QByteArray> items = symbols.split('-');
    for (const auto& l : lines)
        QVERIFY2(items.contains(QByteArray(l.line) + l.cents), qPrintable(QByteArray(l.line) + ": " + symbols));
}

BRIDGE_TEST_MAIN(TestPartnerPrints)
#include "tst_partnerprints.moc"
