#include "bridgetest.h"

#include "common/albertashareseller.h"
#include "companion/core/appclock.h"
#include "filing/barcodearchive.h"
#include "model/barcodeblock.h"
#include "print/printroad.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

using namespace bridgetest;

// The sales of shares an Albertan typed on Schedule 3 (and a row of an older
// file that the rows' rules refuse, which counts for nothing), printed by the
// engine in a real Java VM from the return as the program saves it and read
// back with pdftotext: the client copy and the paper return (the condensed
// print) each list the sales as the agency's Schedule 3 does, with their
// total proceeds (line 13199) and gain or loss (line 13200), and the paper
// return's PDF417 symbols carry both lines, read back with ZXing's reader.
namespace {

const QDateTime kNow(QDate(2025, 3, 2), QTime(14, 5, 9));

// Pictures of the pages (kept among the artefacts), and what their PDF417
// symbols hold, joined in page order.
QByteArray picturesAndSymbols(const QString& pdf, const QString& name, QString& why)
{
    const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/share-prints");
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

class TestSharePrints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothPrintsListTheSales_data();
    void bothPrintsListTheSales();

private:
    QString print(int mode, QString& why);

    QTemporaryDir m_dir;
    CT1AppConfig m_config;
    QString m_saved;
};

void TestSharePrints::initTestCase()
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

    // Two sales: ACME for 10,000 that cost 6,000 (4,000 gained) and fund
    // units for 3,000 that cost 4,400 with 100 of fees (1,500 lost).
    auto family = std::make_unique<CFamilyTaxData>();
    shareseller::makeReturn(*family, {shareseller::acmeSale(), shareseller::fundSale()});
    // A third row as an earlier Auto-fill could leave it in a file, with a
    // negative book value: it counts for nothing until it is corrected, so
    // neither print lists it among the sales of those totals.
    auto* sch3 = qobject_cast<TaxData_Sch3*>(family->getTaxpayer()->GetFormData(FORM_SCH3, false));
    QVERIFY(sch3);
    const int refused = sch3->addEquityEntry();
    sch3->equityEntry(refused).Identification = CString("Northern Rail Ltd");
    sch3->equityEntry(refused).Proceeds = 700;
    sch3->equityEntry(refused).Cost = -500;
    family->Calculate(-1, nullptr);
    m_saved = m_dir.filePath(QStringLiteral("Ada_Tremblay.r24"));
    QString reason;
    QVERIFY2(family->saveToFile(CString(m_saved), 2, &reason) == 0, qPrintable(reason));
    family->FreeData();
}

void TestSharePrints::cleanupTestCase()
{
    AppClock::reset();
}

QString TestSharePrints::print(int mode, QString& why)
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

void TestSharePrints::bothPrintsListTheSales_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("client copy") << int(PrintRoad::ModeClientCopy);
    QTest::newRow("paper return") << int(PrintRoad::ModeCondensed);
}

void TestSharePrints::bothPrintsListTheSales()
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

    // The sales under the heading of their section, a row each: number,
    // name, proceeds, adjusted cost base, outlays, gain or loss.
    QVERIFY2(flow.contains(QStringLiteral("Publicly traded shares, mutual fund units and other shares")),
             qPrintable(flow));
    QVERIFY2(text.contains(QStringLiteral("Proceeds of")), qPrintable(text));
    static const QRegularExpression acme(QStringLiteral("^\\s*100\\s+ACME Corp common\\s+10,000\\.00\\s+6,000\\.00\\s+"
                                                        "4,000\\.00\\s*$"),
                                         QRegularExpression::MultilineOption);
    QVERIFY2(acme.match(text).hasMatch(), qPrintable(text));
    static const QRegularExpression fund(QStringLiteral("^\\s*250\\.5\\s+Prairie Growth Fund units\\s+3,000\\.00\\s+"
                                                        "4,400\\.00\\s+100\\.00\\s+-1,500\\.00\\s*$"),
                                         QRegularExpression::MultilineOption);
    QVERIFY2(fund.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Northern Rail")), qPrintable(text));
    // Their totals: 10,000 + 3,000 of proceeds, 4,000 - 1,500 gained.
    QVERIFY2(flow.contains(QStringLiteral("13199 13,000.00")), qPrintable(flow));
    QVERIFY2(flow.contains(QStringLiteral("13200 2,500.00")), qPrintable(flow));
    // The sales come before the totals they make (on the paper return, the
    // listing of a symbol's lines names the totals earlier too).
    QVERIFY(flow.indexOf(QStringLiteral("ACME Corp common")) < flow.lastIndexOf(QStringLiteral("13199 13,000.00")));
    QVERIFY(flow.indexOf(QStringLiteral("Prairie Growth Fund units")) < flow.lastIndexOf(QStringLiteral("13200 2,500.00")));

    if (mode != PrintRoad::ModeCondensed)
        return;
    // The barcode carries both lines, in cents without a point.
    const QList<QByteArray> items = symbols.split('-');
    QVERIFY2(items.contains("131991300000"), symbols.constData());
    QVERIFY2(items.contains("13200250000"), symbols.constData());
}

BRIDGE_TEST_MAIN(TestSharePrints)
#include "tst_shareprints.moc"
