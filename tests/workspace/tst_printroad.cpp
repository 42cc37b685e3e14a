// "Generate Print (.pdf) Files" on the real window: the return is validated,
// the print options asked, the return saved and printed by our print engine
// in a real Java VM, and the new PDF offered for e-delivery. The engine's
// test switches and call trace live in the PDF template folder (PDFPATH),
// which is one folder for the whole process since the VM keeps it.
#include <QtTest>

#include "common/promptpicture.h"

#include "companion/core/qwebclient.h"
#include "companion/ui/styledwidgets.h"
#include "common/modalsteps.h"
#include "print/ui/dlgprintoption_info.h"
#include "dialogs/dlgvalidationmsgs.h"
#include "companion/forms/provincialcreditsform.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "filing/GenerateElectronicFile.h"
#include "fakes/esignfake.h"
#include "print/JavaEnvs.h"
#include "returnpagefixture.h"
#include "workspace/featureenvironment.h"

#include "common/hostilexml.h"

#include <QCheckBox>
#include <QPainter>
#include <QPdfWriter>
#include <QComboBox>
#include <QCryptographicHash>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>

#include <unistd.h>
#include <zlib.h>

namespace {

const QString kEmail = QStringLiteral("agent@exemple.ca");
const QString kPassword = QStringLiteral("mdp-agent");
const QString kZeroContent =
    QStringLiteral("PDF file is created with zero content, usually it means anti-virus software blocks file generation.");

QTemporaryDir& engineFolder()
{
    static QTemporaryDir dir;
    return dir;
}
QString pdfTemplates() { return engineFolder().filePath("pdf"); }
// The layouts as an installed program has them: "Resources/xml" with the
// engine's own "print" folder in it, the slips' (and the T1's) layouts in
// "bin/BFormxml" beside it.
QString xmlTemplates() { return engineFolder().filePath("Resources/xml"); }
QString slipLayouts() { return engineFolder().filePath("bin/BFormxml"); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine's switches for the next jobs (trace always on); the old trace goes.
void engineSwitches(const QByteArray& switches = QByteArray())
{
    QFile::remove(pdfTemplates() + "/engine-trace.txt");
    // The facts page tells the test what the engine received.
    writeFile(pdfTemplates() + "/engine-test.properties", "trace=1\nfacts=1\n" + switches);
}

QStringList engineTrace()
{
    return QString::fromUtf8(readFile(pdfTemplates() + "/engine-trace.txt")).split('\n', Qt::SkipEmptyParts);
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line "Name: value" of the engine's report.
QString reportValue(const QString& text, const QString& name)
{
    const QRegularExpression line("^\\s*" + QRegularExpression::escape(name) + ":\\s*(.*?)\\s*$",
                                  QRegularExpression::MultilineOption);
    // The engine's facts close the report: the last line of that name.
    QString value = QStringLiteral("<no %1 line>").arg(name);
    QRegularExpressionMatchIterator it = line.globalMatch(text);
    while (it.hasNext())
        value = it.next().captured(1);
    return value;
}

// A failed step inside a modal loop must not leave the test waiting.
void closeModalLater()
{
    QTimer::singleShot(20000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

// What the user does in the print options once they show.
using OptionsStep = std::function<void(DlgPrintOption_Info*)>;

void onPrintOptions(const OptionsStep& step)
{
    closeModalLater();
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<DlgPrintOption_Info*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the print options are not shown");
        step(dialog);
    });
}

// The e-delivery offer is closed.
void closeOffer(ScriptedPrompter& prompter)
{
    prompter.queueCancel();
}

OptionsStep choose(bool condensed, bool curForm, bool letter, bool invoice, bool fullSin)
{
    return [=](DlgPrintOption_Info* d) {
        (condensed ? d->fld_PrintOption_1 : d->fld_PrintOption_0)->setChecked(true);
        d->fld_CurFormOnly->setChecked(curForm);
        d->fld_ClientLetter->setChecked(letter);
        d->fld_Invoice->setChecked(invoice);
        d->fld_FullSIN->setChecked(fullSin);
        QTest::mouseClick(d->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    };
}

QString sha256Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
}

// The program pointed at the engine folder and, when given, the service's
// stand-in, with a return presented in a page.
struct PrintWindow
{
    explicit PrintWindow(const QByteArray& extra = QByteArray(), const EsignFake* fake = nullptr)
        : window("PDFPATH=" + pdfTemplates().toUtf8() + "\nXMLPATH=" + xmlTemplates().toUtf8() + "\n" + extra
                 + (fake ? fake->configLines() : QByteArray()))
    {
        output = window.home.path() + "/PDFs";
        window.app->m_config.RetPdfPath = output;
        window.app->m_config.PdfPathSameAsRet = 0;
        window.app->m_config.PrntClientLetter = 0;
        window.app->m_config.QuillorEmail = kEmail;
        window.app->m_config.QuillorPswd = kPassword;
        window.app->refreshFeatureSettings();
    }

    // A return with a complete taxpayer, saved as returnFile; `prepare`
    // fills the family before it is calculated and shown.
    Form_Return* openSaved(NewReturnBasicData record, bool save = true,
                           const std::function<void(CFamilyTaxData&)>& prepare = {})
    {
        if (record.sin.isEmpty())
            record.sin = "046454286";
        CFamilyTaxData* family = returnpage::newFamily(record);
        if (prepare) {
            prepare(*family);
            family->Calculate(-1, nullptr);
        }
        page = returnpage::present(window, family);
        if (!page)
            return nullptr;
        returnFile = window.home.path() + "/returns/" + record.FirstName + ".r24";
        QDir().mkpath(QFileInfo(returnFile).absolutePath());
        if (save) {
            QFileInfo file(returnFile);
            page->setFilepath(&file);
            if (page->saveReturnFile(false) != 0)
                return nullptr;
        }
        return page;
    }

    // Runs the print command: the validation's questions, when the return
    // has messages, are answered "do not view" and "print"; then answers
    // are queued for what follows the print options.
    void print(const OptionsStep& options, const std::function<void(ScriptedPrompter&)>& answers = {})
    {
        ScriptedPrompter& prompter = *window.prompter;
        prompter.queueYes(false);
        const bool hasMessages = page->ValidateTaxReturn(TabWndApp::s_appPurpose, false, true) > 0;
        prompter.clear(); // the look above is not the test's
        if (hasMessages) {
            prompter.queueYes(false);
            prompter.queueYes(true);
        }
        if (answers)
            answers(prompter);
        onPrintOptions([this, options](DlgPrintOption_Info* d) {
            shownBefore = window.prompter->records().size();
            options(d);
        });
        window.action("actionGenerate_Print_pdf_Files")->trigger();
    }

    // The texts shown after the print options closed.
    QStringList roadTexts() const { return window.promptTexts().mid(shownBefore); }

    // The engine names a PDF after the return, the person, the mode and the selection.
    QString pdfNamed(int mode, int category, int formId, const QString& person = QStringLiteral("taxpayer")) const
    {
        return output + QStringLiteral("/%1-%5_%2_%3_%4.pdf")
                            .arg(QFileInfo(returnFile).completeBaseName())
                            .arg(mode)
                            .arg(category)
                            .arg(formId)
                            .arg(person);
    }

    WindowFixture window;
    Form_Return* page = nullptr;
    int shownBefore = 0;
    QString output;
    QString returnFile;
};

NewReturnBasicData taxpayer()
{
    NewReturnBasicData r = returnpage::singleRecord();
    r.sin = "046454286";
    return r;
}


// ---- Client-letter templates the engine opens but cannot print ----------

// A PDF of these objects (object n is bodies[n - 1]; 1 is the catalog) with
// an exact cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& bodies)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qint64> offsets;
    for (int i = 0; i < bodies.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const qint64 xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(bodies.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray streamOf(const QByteArray& data, const QByteArray& extra = QByteArray())
{
    return "<</Length " + QByteArray::number(data.size()) + extra + ">>\nstream\n" + data + "\nendstream";
}

// One page (object 3) under the root (object 2); its content is object 4,
// its font object 5.
QByteArray onePage(const QByteArray& page, const QByteArray& content)
{
    return pdfOf({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Count 1/Kids[3 0 R]>>", page, content,
                  "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"});
}

const QByteArray kLetterPage = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources<</Font<</F1 5 0 R>>>>"
                               "/Contents 4 0 R>>";
const QByteArray kLetterText = "BT /F1 24 Tf 72 720 Td (Preparer letter) Tj ET";

// decodedBytes zero bytes, deflated a megabyte at a time (zlib's format,
// as a PDF's FlateDecode takes it): about a thousandth of their size.
QByteArray deflatedZeros(qint64 decodedBytes)
{
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        return QByteArray();
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char chunk[1 << 16];
    for (qint64 left = decodedBytes; left >= 0;) {
        const qint64 now = qMin<qint64>(left, zeros.size());
        left -= now;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = uInt(now);
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            deflate(&z, flush);
            out.append(chunk, int(sizeof chunk - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    return out;
}

// A page whose one content stream inflates to a gigibyte.
QByteArray inflatingTemplate()
{
    return onePage(kLetterPage, streamOf(deflatedZeros(qint64(1) << 30), "/Filter/FlateDecode"));
}

// A page whose /Contents lists one stream a million times.
QByteArray repeatedContentsTemplate()
{
    QByteArray contents = "[";
    contents.reserve(6000010);
    for (int i = 0; i < 1000000; ++i)
        contents += "4 0 R ";
    contents += "]";
    QByteArray page = kLetterPage;
    page.replace("/Contents 4 0 R", "/Contents " + contents);
    return onePage(page, streamOf(kLetterText));
}

// A page whose content says it is deflated and is not.
QByteArray corruptFlateTemplate()
{
    return onePage(kLetterPage, streamOf("these bytes were never deflated, whatever the filter says",
                                         "/Filter/FlateDecode"));
}

// A page that is its own parent, taking its box and resources from "above".
QByteArray ownParentTemplate()
{
    return onePage("<</Type/Page/Parent 3 0 R/Contents 4 0 R>>", streamOf(kLetterText));
}

// A page whose MediaBox starts at 100 100: a field's place is counted from
// that corner.
QByteArray offsetBoxTemplate()
{
    QByteArray page = kLetterPage;
    page.replace("/MediaBox[0 0 612 792]", "/MediaBox[100 100 712 892]");
    return onePage(page, streamOf("BT /F1 24 Tf 172 820 Td (Preparer letter) Tj ET"));
}

// Where pdftotext finds the word on the page: its box's left and top, in
// points from the page's top left corner (as it shows the page, from its
// MediaBox); -1 when the word is not there.
QPointF wordPlace(const QString& pdf, int page, const QString& word)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(30000);
    const QRegularExpression box("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word)
                                 + "</word>");
    const QRegularExpressionMatch m = box.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

// Makes the file whenever the watched widget paints.
class PaintMarker : public QObject
{
public:
    explicit PaintMarker(QString file) : m_file(std::move(file)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            writeFile(m_file, "painted");
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_file;
};

} // namespace

class TestPrintRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(engineFolder().isValid());
        // What the program's main does: the bridge reads the application's
        // configuration and writes its run log.
        installJavaVMEnv();
        QVERIFY(QDir().mkpath(pdfTemplates()));
        // The engine names fields by the program's layouts.
        QVERIFY(QDir().mkpath(xmlTemplates()));
        // (No application object yet: the program's folder is the test's own.)
        const QString programFolder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        const QDir built(programFolder + "/../Resources/xml");
        QVERIFY(built.exists(QStringLiteral("t1.xml")));
        for (const QString& name : built.entryList(QDir::Files))
            QFile::copy(built.filePath(name), xmlTemplates() + "/" + name);
        // With the engine's own layouts and the slips', which the T1, the
        // slips and the forms without a layout file of their own print by:
        // without them a print holds only its facts.
        QVERIFY(QDir().mkpath(xmlTemplates() + "/print"));
        const QDir engineOwn(built.filePath("print"));
        for (const QString& name : engineOwn.entryList(QDir::Files))
            QFile::copy(engineOwn.filePath(name), xmlTemplates() + "/print/" + name);
        QVERIFY(QDir().mkpath(slipLayouts()));
        const QDir slips(programFolder + "/BFormxml");
        QVERIFY(slips.exists(QStringLiteral("SLIP_T4A.xml")));
        for (const QString& name : slips.entryList(QDir::Files))
            QFile::copy(slips.filePath(name), slipLayouts() + "/" + name);
        QString why;
        QVERIFY2(EsignFake::makeCertificates(why), qPrintable(why));
        QWebClient::setDefaultTimeoutMs(5000);
    }

    void init() { engineSwitches(); }

    // First of all: the runtime library is looked for at the first print
    // of the process only (it stays loaded afterwards).
    void runtimeThatIsAFolder()
    {
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        w.window.app->m_config.JVMPATH = w.window.home.path();
        w.window.app->refreshFeatureSettings();
        w.print(choose(false, false, false, false, false));
        QCOMPARE(w.roadTexts(),
                 QStringList{"Print environment error, error code is -21.\nNo Java runtime was found. Install a Java "
                             "17 runtime (for example the package default-jre-headless), or set JVMPATH in the "
                             "configuration file to its libjvm.so, then print again."});
    }

    // The developer's test print file, written by "Generate Print Files"
    // and opened as any return, prints to a PDF that a PDF checker accepts.
    void testPrintFilePrintsToAWellFormedPdf()
    {
        PrintWindow w("EnableGenPrint=1\n");
        QVERIFY(w.window.ready);
        const QString path = TabWndApp::testPrintFilePath();
        QVERIFY(path.startsWith(w.window.home.path()));
        QFile::remove(path);
        w.window.prompter->queueYes(true);
        QAction* generate = w.window.window->findChild<QAction*>("actionGeneratePrintFiles");
        QVERIFY(generate);
        generate->trigger();
        QCOMPARE(w.window.promptTexts(), QStringList{"Creat test data file?"});
        QVERIFY(QFile::exists(path));

        w.window.prompter->clear();
        w.window.window->openReturnFile(path);
        w.page = dynamic_cast<Form_Return*>(w.window.window->currentReturnPage());
        QVERIFY2(w.page, qPrintable(w.window.promptTexts().join(" | ")));
        QString opened;
        w.page->getFilepath(opened);
        QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        w.returnFile = path;
        w.print(choose(false, false, false, false, false), closeOffer);

        const QString pdf = w.pdfNamed(0, 0, 0);
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(w.window.promptTexts().join(" | ")));
        QCOMPARE(reportValue(pdfText(pdf), "SHA-256"), sha256Of(path));
        QProcess qpdf;
        qpdf.setProcessChannelMode(QProcess::MergedChannels);
        qpdf.start("qpdf", {"--check", pdf});
        QVERIFY2(qpdf.waitForFinished(60000), "qpdf did not finish");
        const QString report = QString::fromUtf8(qpdf.readAll());
        // 0: no errors and no warnings.
        QVERIFY2(qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0, qPrintable(report));
        QVERIFY2(report.contains("No syntax or stream encoding errors found"), qPrintable(report));
    }

    void coupledReturnPrintedWholeForTheSpouse()
    {
        PrintWindow w;
        QVERIFY(w.window.ready);
        QVERIFY(w.openSaved(returnpage::coupledRecord()));
        w.page->findChild<QComboBox*>("comboBox")->setCurrentIndex(1);
        QCOMPARE(w.page->familyData()->getCurIndv(), int(CFamilyTaxData::kSpouse));
        w.print(choose(false, false, false, false, false), closeOffer);

        const QString pdf = w.pdfNamed(0, 0, 0, QStringLiteral("spouse"));
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(w.window.promptTexts().join(" | ")));
        const QString text = pdfText(pdf);
        QCOMPARE(reportValue(text, "Spouse"), QString("1"));
        QCOMPARE(reportValue(text, "Mode"), QString("0"));
        QCOMPARE(reportValue(text, "Category"), QString("0"));
        QCOMPARE(reportValue(text, "Form id"), QString("0"));
        QCOMPARE(reportValue(text, "Flags"), QString("0"));
        // The engine printed the file as saved by this print.
        QCOMPARE(reportValue(text, "SHA-256"), sha256Of(w.returnFile));

        // Then the e-delivery offer, over the page, with the PDF's own URL.
        const PromptRecord offer = w.window.prompter->records().last();
        QCOMPARE(offer.kind, PromptKind::TextInput);
        QCOMPARE(offer.title, QString("Generate Printable Return File"));
        QCOMPARE(offer.link, QUrl::fromLocalFile(pdf).toString());
    }

    // A province's credits on line 47900 leave the program with their 479:
    // the electronic return and the client copy each carry the form's credit
    // line and line 47900, one amount. An Ontario senior of 74 with 40,000
    // of pension and 5,000 of medical expenses: the seniors care at home
    // credit of the 2024 ON479 (line 63095), 25 % of the ON428's allowable
    // 3,800 (5,000 less 3 % of 40,000) = 950.00, less 5 % of the family's
    // 5,000 above 35,000 = 700.00. A Manitoba senior with 20,000 of pension
    // only: the 2024 MB479's personal tax credit, 195 + 113 (born in 1959 or
    // earlier) less 1 % of 20,000 = 108.00; that line has no line code of
    // its own on the form, so the electronic return carries line 47900 alone.
    // An Ontario contributor of 600 to Ontario's parties (150,000 of
    // pension, under 70): the ON479's political contribution credit, 75 % of
    // 487 plus 50 % of 113 = 421.75, worked from the contributions, which the
    // form carries on its line 63110.
    void provincialCreditsFormInTheDocuments_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("pension");
        QTest::addColumn<double>("medical");
        QTest::addColumn<QString>("formTitle");
        QTest::addColumn<QString>("creditLabel");
        QTest::addColumn<int>("creditLine"); // 0: none of its own
        QTest::addColumn<double>("lineAmount"); // what the electronic return has on it
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<int>("birthYear");
        QTest::newRow("ON senior of 74, medical expenses")
            << 9 << 40000.0 << 5000.0 << "ON479 - Ontario Credits" << "Ontario seniors care at home tax credit"
            << 63095 << 700.00 << 700.00 << 0.0 << 1950;
        QTest::newRow("MB senior, pension only") << 3 << 20000.0 << 0.0 << "MB479 - Manitoba Credits"
                                                 << "Personal tax credit" << 0 << 0.0 << 108.00 << 0.0
                                                 << 1950;
        QTest::newRow("ON political contribution")
            << 9 << 150000.0 << 0.0 << "ON479 - Ontario Credits" << "Ontario political contribution tax credit"
            << 63110 << 600.00 << 421.75 << 600.0 << 1960;
    }
    void provincialCreditsFormInTheDocuments()
    {
        QFETCH(int, province);
        QFETCH(double, pension);
        QFETCH(double, medical);
        QFETCH(QString, formTitle);
        QFETCH(QString, creditLabel);
        QFETCH(int, creditLine);
        QFETCH(double, lineAmount);
        QFETCH(double, amount);
        QFETCH(double, contributions);
        QFETCH(int, birthYear);
        PrintWindow w;
        QVERIFY(w.window.ready);
        NewReturnBasicData record = taxpayer();
        record.TaxPronv = province;
        record.dob = QDate(birthYear, 3, 1);
        QVERIFY(w.openSaved(record, true, [&](CFamilyTaxData& family) {
            IndividualTaxData* person = family.getTaxpayer();
            auto* t4a = static_cast<TaxData_Slip_T4A*>(person->NewSlipData(SLIP_T4A, 0, 0)->data);
            t4a->box16Pension.m_value = pension;
            person->GetT1()->MedicalOwn1.m_value = medical;
            if (contributions > 0.0) {
                CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
                auto* field = interview ? interview->findField("politicalContributions") : nullptr;
                if (field)
                    static_cast<CFloatField*>(field)->m_value = contributions;
            }
        }));
        IndividualTaxData* person = w.page->familyData()->getTaxpayer();
        const TaxData_T1New* t1 = person->GetT1();
        QCOMPARE(t1->line47900ProvincialCredits.m_value, amount);
        const CTaxData_Form* form =
            person->GetFormData(ProvincialCreditsFormRules::creditsFormType(province), false);
        QVERIFY2(form, "the return holds no 479");
        QCOMPARE(static_cast<const CFloatField*>(form->findField("total"))->m_value, amount);

        // The electronic return, read back: line 47900 and the 479's own line.
        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(*person, xml, 2, &problem), int(ElectronicFileBuilt));
        QMap<int, QStringList> lines;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("FreeFormatLine")) {
                const int code = reader.attributes().value("LineCode").toInt();
                lines[code] << reader.readElementText();
            }
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(lines.value(47900).size(), 1);
        QCOMPARE(lines.value(47900).first().toDouble(), amount);
        if (creditLine != 0) {
            QCOMPARE(lines.value(creditLine).size(), 1);
            QCOMPARE(lines.value(creditLine).first().toDouble(), lineAmount);
        }

        // The client copy, read back: the 479 follows the T1, its credit
        // line and its total, line 47900, with the T1's amount.
        w.print(choose(false, false, false, false, false), closeOffer);
        const QString pdf = w.pdfNamed(0, 0, 0);
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(w.window.promptTexts().join(" | ")));
        const QString text = pdfText(pdf);
        const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        const QString kept = modalsteps::artefactPath("printroad-479-" + tag + ".pdf");
        QFile::remove(kept);
        QFile::copy(pdf, kept);
        const int title = text.indexOf(formTitle);
        QVERIFY2(title >= 0, qPrintable(text));
        const QString formText = text.mid(title);
        const QString shown = QLocale(QLocale::English).toString(amount, 'f', 2);
        const QRegularExpression credit(QRegularExpression::escape(creditLabel) + "\\s.*\\b"
                                        + QRegularExpression::escape(shown) + "\\b");
        QVERIFY2(credit.match(formText).hasMatch(), qPrintable(formText));
        if (creditLine != 0) {
            const QRegularExpression own("\\b" + QString::number(creditLine) + "\\b.*\\b"
                                         + QRegularExpression::escape(QLocale(QLocale::English).toString(lineAmount, 'f', 2))
                                         + "\\b");
            QVERIFY2(own.match(formText).hasMatch(), qPrintable(formText));
        }
        const QRegularExpression total("\\b47900\\b.*\\b" + QRegularExpression::escape(shown) + "\\b");
        QVERIFY2(total.match(formText).hasMatch(), qPrintable(formText));
        QVERIFY2(total.match(text.left(title)).hasMatch(), "line 47900 of the T1");
        // A picture of the 479's page (pdftotext ends each page with a form feed).
        const int page = text.left(title).count(QLatin1Char('\f')) + 1;
        QProcess picture;
        picture.start("pdftoppm", {"-png", "-r", "80", "-f", QString::number(page), "-l", QString::number(page),
                                   "-singlefile", pdf, kept.chopped(4)});
        QVERIFY(picture.waitForFinished(30000) && picture.exitCode() == 0);
    }

    void flagsFollowTheOptions_data()
    {
        QTest::addColumn<bool>("letter");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("fullSin");
        QTest::addColumn<QString>("flags");
        QTest::newRow("letter and invoice") << true << true << false << "44"; // 36 | 8
        QTest::newRow("full S.I.N.") << false << false << true << "16";
        QTest::newRow("all") << true << true << true << "60"; // 36 | 8 | 16
    }
    void flagsFollowTheOptions()
    {
        QFETCH(bool, letter);
        QFETCH(bool, invoice);
        QFETCH(bool, fullSin);
        QFETCH(QString, flags);
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, letter, invoice, fullSin), closeOffer);
        QCOMPARE(reportValue(pdfText(w.pdfNamed(0, 0, 0)), "Flags"), flags);
    }

    void condensedPrintIgnoresTheBoxes()
    {
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        PrintWindow w(QByteArray(), &fake);
        w.window.app->m_config.CustomizedClientLetter = true;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(true, true, true, true, true), closeOffer);
        QCOMPARE(DlgPrintOption_Info::m_iPrintOption, 1);
        QCOMPARE(DlgPrintOption_Info::m_iPrintReceipt, 1); // recorded all the same

        const QString text = pdfText(w.pdfNamed(1, 0, 0));
        QCOMPARE(reportValue(text, "Mode"), QString("1"));
        QCOMPARE(reportValue(text, "Flags"), QString("0"));
        QCOMPARE(reportValue(text, "Category"), QString("0"));
        QVERIFY(fake.records().isEmpty()); // no template request
        QCOMPARE(w.window.prompter->records().last().title, QString("Generate Printable Return File"));
    }

    void selectedItemOnly_data()
    {
        QTest::addColumn<QString>("select"); // "slip", "nothing", "result", "form"
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("itemIdKept");
        // A slip keeps its id too: "selected form only" prints that one slip.
        QTest::newRow("a slip") << "slip" << "1" << true;
        QTest::newRow("nothing") << "nothing" << "-1" << false;
        QTest::newRow("Result") << "result" << "99" << false;
        QTest::newRow("the T1") << "form" << "0" << true;
    }
    void selectedItemOnly()
    {
        QFETCH(QString, select);
        QFETCH(QString, category);
        QFETCH(bool, itemIdKept);
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        FolderView* tree = w.page->folderView();
        w.page->addTaxSlip(returnpage::kSlipT4);
        QVERIFY(w.page->saveReturnFile(false) == 0);
        int expectedId = 0;
        if (select == "slip") {
            TreeItem* t4 = returnpage::rowOf(tree, FROM_SLIP, returnpage::kSlipT4);
            QVERIFY(t4);
            expectedId = t4->itemId();
            tree->setCurrentItem(t4);
        } else if (select == "result") {
            tree->setCurrentItem(tree->resultItem());
        } else if (select == "form") {
            TreeItem* t1 = returnpage::rowOf(tree, FROM_FORM, FORM_T1);
            QVERIFY(t1);
            expectedId = t1->itemId();
            tree->setCurrentItem(t1);
        } else {
            // A branch is no item of the return: nothing is selected.
            tree->setCurrentItem(tree->slipsItem());
        }
        w.print(choose(false, true, false, false, false), closeOffer);
        const QStringList printed = QDir(w.output).entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(printed.size(), 1);
        const QString pdf = w.output + "/" + printed.first();
        const QString text = pdfText(pdf);
        QCOMPARE(reportValue(text, "Category"), category);
        QCOMPARE(reportValue(text, "Form id"), QString::number(itemIdKept ? expectedId : 0));
    }

    void testModeTellsTheSelection()
    {
        PrintWindow w("EnableGenPrint=1\n");
        QVERIFY(w.openSaved(taxpayer()));
        w.page->addTaxSlip(5);
        FolderView* tree = w.page->folderView();
        TreeItem* slip = returnpage::rowOf(tree, FROM_SLIP, 5);
        QVERIFY(slip);
        tree->setCurrentItem(slip);
        w.print(choose(false, true, false, false, false), closeOffer);
        // The slip's own id, which the engine prints alone.
        QVERIFY2(w.roadTexts().contains(QStringLiteral("print category - 1 formtype 5 formid %1").arg(slip->itemId())),
                 qPrintable(w.roadTexts().join(" | ")));
    }

    void pdfBesideTheReturnFile()
    {
        PrintWindow w;
        w.window.app->m_config.PdfPathSameAsRet = 1;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, false, false, false), closeOffer);
        const QString beside = QFileInfo(w.returnFile).absolutePath() + "/"
                             + QFileInfo(w.returnFile).completeBaseName() + "-taxpayer_0_0_0.pdf";
        QVERIFY(QFileInfo(beside).size() > 0);
        QVERIFY(!QFile::exists(w.pdfNamed(0, 0, 0)));
    }

    // Viewing the errors shows them in the validation messages dialog;
    // either way, No to printing prints nothing.
    void validationErrorsAndNoPrintNothing_data()
    {
        QTest::addColumn<bool>("viewErrors");
        QTest::newRow("errors not viewed") << false;
        QTest::newRow("errors viewed") << true;
    }
    void validationErrorsAndNoPrintNothing()
    {
        QFETCH(bool, viewErrors);
        PrintWindow w;
        NewReturnBasicData r = taxpayer();
        r.sin = "123";
        QVERIFY(w.openSaved(r));
        w.window.prompter->queueYes(viewErrors);
        w.window.prompter->queueYes(false); // do not print
        QString shownTitle;
        int shownTabs = 0;
        if (viewErrors)
            modalsteps::whenModal<DlgValidationMsgs>([&](DlgValidationMsgs* d) {
                shownTitle = d->windowTitle();
                if (auto* tabs = d->findChild<QTabWidget*>())
                    shownTabs = tabs->count();
                d->accept();
            });
        closeModalLater();
        w.window.action("actionGenerate_Print_pdf_Files")->trigger();
        QCOMPARE(shownTitle, viewErrors ? QString("Validation Result") : QString());
        QCOMPARE(shownTabs, viewErrors ? 1 : 0);
        QVERIFY(w.window.promptTexts().contains(
            "Do you still want to generate the printable file? Click 'Yes' button to continue print."));
        QVERIFY(engineTrace().isEmpty());
        QVERIFY(QDir(w.output).entryList(QDir::Files).isEmpty());
    }

    // A file that cannot be written (a folder stands in its place): the save
    // says so, and nothing is printed from a stale file.
    void unsavableReturnPrintsNothing()
    {
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        QFile::remove(w.returnFile);
        QVERIFY(QDir().mkpath(w.returnFile));
        w.print(choose(false, false, false, false, false));
        QVERIFY2(w.roadTexts().join("\n").contains("The return could not be saved to"),
                 qPrintable(w.roadTexts().join(" | ")));
        QVERIFY(engineTrace().isEmpty());
        QVERIFY(QDir(w.output).entryList(QDir::Files).isEmpty());
    }

    void stalePdfIsNotTakenForAPrint_data()
    {
        QTest::addColumn<QByteArray>("switches");
        QTest::newRow("no PDF written") << QByteArray("pdf=none\n");
        QTest::newRow("no path reported") << QByteArray("path=none\n");
        QTest::newRow("empty PDF") << QByteArray("pdf=empty\n");
    }
    void stalePdfIsNotTakenForAPrint()
    {
        QFETCH(QByteArray, switches);
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        // An older print of the same name.
        const QString old = w.pdfNamed(0, 0, 0);
        QVERIFY(QDir().mkpath(w.output));
        QVERIFY(writeFile(old, "%PDF-1.4 an earlier print\n"));
        QFile stale(old);
        QVERIFY(stale.open(QIODevice::ReadWrite));
        QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        stale.close();
        engineSwitches(switches);
        w.print(choose(false, false, false, false, false));
        QCOMPARE(w.roadTexts(), QStringList{kZeroContent});
    }

    void jobFailuresAreTold_data()
    {
        QTest::addColumn<QByteArray>("switches");
        QTest::addColumn<QString>("message");
        QTest::newRow("read 7") << QByteArray("read=7\n")
                                << "voDarevivo cannot generate .pdf file, check if output folder pathname contains "
                                   "non-English characters., error code is -116.";
        // The run log has what the engine threw; the user reads it too.
        QTest::newRow("throw in do") << QByteArray("throw=do\n")
                                     << "The PDF file was not made: the print engine failed "
                                        "(java.lang.IllegalStateException: engine test switch: thrown at do()V), "
                                        "error code is -140.";
    }
    void jobFailuresAreTold()
    {
        QFETCH(QByteArray, switches);
        QFETCH(QString, message);
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        engineSwitches(switches);
        w.print(choose(false, false, false, false, false));
        QCOMPARE(w.roadTexts(), QStringList{message});
    }

    // A folder the program cannot write into is named before the job, not
    // blamed on an open PDF after it.
    void unwritableOutputFolderIsToldBeforeTheJob_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder of mode 0555") << "0555";
        // The kernel's folder refuses new files even to the privileged user.
        QTest::newRow("a folder nobody can add to") << "/proc";
    }
    void unwritableOutputFolderIsToldBeforeTheJob()
    {
        QFETCH(QString, kind);
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer()));
        QString folder = kind;
        if (kind == "0555") {
            if (::geteuid() == 0)
                QSKIP("running as root, which writes into a 0555 folder whatever its mode");
            folder = w.output;
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        } else if (!QFileInfo(folder).isDir()) {
            QSKIP("no /proc here");
        }
        w.window.app->m_config.RetPdfPath = folder;
        w.window.app->refreshFeatureSettings();
        w.print(choose(false, false, false, false, false));
        QCOMPARE(w.roadTexts(),
                 QStringList{"voDarevivo cannot write into the folder for printable tax form (.pdf) files:\n" + folder
                             + "\nChoose a folder you can write into in the preferences, or allow writing into this "
                               "one, then print again."});
        QVERIFY(engineTrace().isEmpty());
        if (kind == "0555")
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A return never saved: Save As is offered once the options are chosen,
    // and the print goes on from the file written, with those options.
    void neverSavedReturnAsksForASave()
    {
        const QString question = "This return has not been saved to a file yet, and the printable file is made from "
                                 "the saved return. Save it now? The print goes on once it is saved.";
        PrintWindow w;
        QVERIFY(w.openSaved(taxpayer(), false));
        w.print(choose(false, false, false, false, false), [](ScriptedPrompter& p) { p.queueCancel(); });
        QCOMPARE(w.roadTexts(), QStringList{question});
        QVERIFY(engineTrace().isEmpty());
        QVERIFY(!w.page->hasFileToSave());

        w.print(choose(false, false, false, false, false), [&w](ScriptedPrompter& p) {
            p.queueButton(Prompt::Save);
            p.queueFile(w.returnFile);
            closeOffer(p);
        });
        QCOMPARE(w.roadTexts().value(0), question);
        QCOMPARE(w.page->returnFilePath(), w.returnFile);
        QVERIFY(QFileInfo(w.returnFile).size() > 0);
        QVERIFY(QFileInfo(w.pdfNamed(0, 0, 0)).size() > 0);
        QVERIFY(promptpicture::keep(w.window.prompter->records().at(w.shownBefore), "print", "save-first"));
    }

    void offerProposesTheSecondEmailAndTheExactLink()
    {
        PrintWindow w;
        w.output = w.window.home.path() + "/My PDFs #2";
        w.window.app->m_config.RetPdfPath = w.output;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        TaxData_T1New* t1 = w.page->familyData()->getTaxpayer()->GetT1();
        t1->Email.m_value = "";
        t1->Email2.m_value = "second@example.ca";
        w.print(choose(false, false, false, false, false), closeOffer);
        const PromptRecord offer = w.window.prompter->records().last();
        QCOMPARE(offer.kind, PromptKind::TextInput);
        const QString pdf = w.pdfNamed(0, 0, 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(QUrl(offer.link), QUrl::fromLocalFile(pdf));
        QCOMPARE(QUrl(offer.link).toLocalFile(), pdf);
        // The scripted prompter answers a text prompt with its starting text.
        QVERIFY(offer.texts.join("\n").contains("Tax payer's contact email:"));
    }

    void offerSendsTheDelivery()
    {
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        PrintWindow w(QByteArray(), &fake);
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, false, false, false), [](ScriptedPrompter& p) {
            p.queueText("client@example.ca");
            p.queueYes(true);
        });
        const QList<QJsonObject> records = fake.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value("upload").toObject().value("fileName").toString(),
                 QFileInfo(w.pdfNamed(0, 0, 0)).fileName());
        QVERIFY(EsignFake::items(records[0]).contains("email=client@example.ca"));
        QCOMPARE(w.roadTexts().last(), QString("Request sent."));
    }

    void clientLetterIsDeployedOncePerRun()
    {
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        // A one-page letter: the engine opens the template before it is deployed.
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.pdf",
                          "%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n2 0 obj\n<</Type/Pages/Count 1/Kids[3 "
                          "0 R]>>\nendobj\n3 0 obj\n<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>\nendobj\ntrailer\n"
                          "<</Size 4/Root 1 0 R>>\n%%EOF\n"));
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.xml", "<form name=\"letter\"/>\n"));
        PrintWindow w(QByteArray(), &fake);
        w.window.app->m_config.CustomizedClientLetter = true;
        w.window.app->m_config.CustomizedClientLetter_Ver = 0;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, true, false, false), closeOffer);
        QVERIFY(w.roadTexts().contains("Customized client letter is deployed!"));
        QVERIFY(reportValue(pdfText(w.pdfNamed(0, 0, 0)), "Client letter").startsWith("t1_clientletter_own.pdf"));
        const int requests = fake.records().size();

        w.print(choose(false, false, true, false, false), closeOffer);
        QCOMPARE(fake.records().size(), requests);
        QFile::remove(pdfTemplates() + "/t1_clientletter_own.pdf");
        QFile::remove(xmlTemplates() + "/t1_clientletter_own.xml");
    }



    // The preparer's letter in place (a one-page PDF and a layout placing the
    // client's name); the service then offers a newer letter whose layout is
    // 304 KB or 994 KB of references to a 4,000-character entity, in UTF-8 or
    // in UTF-16 with a byte order mark (where a scan of its bytes finds no
    // DOCTYPE). The new layout is refused unread with the reason, the
    // program goes on, the letter in place stays, and the letter printed
    // after it carries the client's name (read back from the PDF's last
    // page).
    void entityLayoutIsRefusedTheLetterKept_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("reason");
        const QString doctype = QStringLiteral("it holds a document type declaration (DOCTYPE).");
        QTest::newRow("304 KB") << hostilexml::entityLayout(100000) << doctype;
        QTest::newRow("994 KB") << hostilexml::entityLayout(330000) << doctype;
        for (const hostilexml::Encoding encoding :
             {hostilexml::Encoding::Utf16LeWithMark, hostilexml::Encoding::Utf16BeWithMark})
            QTest::newRow(encoding == hostilexml::Encoding::Utf16LeWithMark ? "304 KB in UTF-16 LE with a BOM"
                                                                             : "304 KB in UTF-16 BE with a BOM")
                << hostilexml::inEncoding(hostilexml::entityLayout(100000), encoding)
                << QString::fromLatin1(hostilexml::foreignEncodingReason(encoding));
    }
    void entityLayoutIsRefusedTheLetterKept()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, reason);
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        const QByteArray goodLayout =
            "<clientLetter><field name=\"clientName\" page=\"1\" x=\"300\" y=\"700\" size=\"12\"/></clientLetter>";
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.xml", goodLayout));
        QVERIFY(writeFile(fake.filesFolder() + "/entities.xml", layout));
        PrintWindow w(QByteArray(), &fake);
        {
            // The preparer's letter: one page of text (painted once the
            // application is there).
            QPdfWriter letter(fake.filesFolder() + "/t1_clientletter.pdf");
            QPainter painter(&letter);
            painter.drawText(QPointF(600, 600), QStringLiteral("Preparer letter"));
        }
        w.window.app->m_config.CustomizedClientLetter = true;
        w.window.app->m_config.CustomizedClientLetter_Ver = 0;
        w.window.app->m_config.m_bClientLetterFetched = false;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, true, false, false), closeOffer);
        QVERIFY2(w.roadTexts().contains("Customized client letter is deployed!"), qPrintable(w.roadTexts().join(" | ")));
        QCOMPARE(readFile(xmlTemplates() + "/t1_clientletter_own.xml"), goodLayout);

        // A later run: the service has version 4, its layout the entities.
        fake.script("/api/templates/latest",
                    QJsonArray{EsignFake::reply(
                        200, QStringLiteral("{\"success\":true,\"data\":[{\"template_version\":4,"
                                            "\"template_pdf_url\":\"https://%1/files/t1_clientletter.pdf\","
                                            "\"template_xml_url\":\"https://%1/files/entities.xml\"}]}")
                                 .arg(fake.hostAndPort())
                                 .toUtf8())});
        w.window.app->m_config.m_bClientLetterFetched = false;
        const int versionBefore = w.window.app->m_config.CustomizedClientLetter_Ver;
        QFile::remove(w.pdfNamed(0, 0, 0));
        w.window.prompter->clear();
        w.print(choose(false, false, true, false, false), closeOffer);
        const QString told = "The new customized client letter from Quillor is not deployed: the layout is refused: "
                             + reason + "\n\nThe client letter used until now is kept.";
        QVERIFY2(w.roadTexts().contains(told), qPrintable(w.roadTexts().join(" | ")));
        // The print that follows uses the letter kept: nothing more is told.
        QVERIFY2(!w.roadTexts().join(' ').contains("could not be used"), qPrintable(w.roadTexts().join(" | ")));
        QCOMPARE(readFile(xmlTemplates() + "/t1_clientletter_own.xml"), goodLayout);
        QCOMPARE(w.window.app->m_config.CustomizedClientLetter_Ver, versionBefore);
        for (const QString& folder : {pdfTemplates(), xmlTemplates()})
            QCOMPARE(QDir(folder).entryList({"*.download"}, QDir::Files), QStringList());
        const QString runLog = QString::fromUtf8(readFile(w.window.app->m_strRunLogFile));
        QVERIFY2(runLog.contains("client letter: refused: the layout is refused: " + reason), qPrintable(runLog.right(2000)));
        // Each of the service's files was asked for once.
        QStringList gets;
        for (const QJsonObject& record : fake.records())
            if (record.value("method").toString() == "GET")
                gets << record.value("path").toString();
        QCOMPARE(gets.count("/files/entities.xml"), 1);

        // The letter is the kept one, filled with the client's name: the
        // page that holds the preparer's text holds the name the layout
        // places on it.
        const QString pdf = w.pdfNamed(0, 0, 0);
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(w.roadTexts().join(" | ")));
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        QString letter;
        int letterPage = 0;
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains("Preparer letter")) {
                letter = pages[i];
                letterPage = i + 1;
            }
        QVERIFY2(letter.contains("Ann Lee"), qPrintable(letter));
        // Its picture, to look at.
        QProcess picture;
        picture.start("pdftoppm", {"-png", "-r", "60", "-singlefile", "-f", QString::number(letterPage), "-l",
                                   QString::number(letterPage), pdf,
                                   modalsteps::artefactPath(QStringLiteral("printroad-kept-client-letter-%1")
                                                                .arg(QTest::currentDataTag()).remove(' '))});
        QVERIFY(picture.waitForFinished(30000));

        QFile::remove(pdfTemplates() + "/t1_clientletter_own.pdf");
        QFile::remove(xmlTemplates() + "/t1_clientletter_own.xml");
    }

    // A letter that opens but would not print is refused at its deployment,
    // with the reason a print would give, and the letter in place stays:
    // the preparer's letter (one page and a layout placing the client's
    // name) is deployed, then the service offers a newer PDF with the same
    // layout. The same offer at a later run is neither fetched nor told
    // again. A page whose MediaBox does not start at 0 0 is a letter: it is
    // deployed and its field lands where the layout puts it, counted from
    // the page's own corner.
    void unprintableTemplateIsRefusedTheLetterKept_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("reason"); // empty: deployed
        QTest::newRow("content inflating to 1 GiB")
            << inflatingTemplate()
            << "it cannot be printed (its page 1's content comes to more than 16777216 bytes once decoded, more "
               "than a letter's)";
        QTest::newRow("one stream listed 1,000,000 times")
            << repeatedContentsTemplate()
            << "it cannot be printed (its page 1 lists 1000000 content streams, and a page of a letter has at most "
               "1000)";
        QTest::newRow("corrupt Flate stream")
            << corruptFlateTemplate() << "it cannot be printed (its page 1's content cannot be decoded: ";
        QTest::newRow("a page that is its own parent")
            << ownParentTemplate()
            << "its PDF t1_clientletter_own.pdf cannot be read (its page 1 is its own ancestor (its /Parent "
               "entries loop))";
        QTest::newRow("MediaBox from 100 100") << offsetBoxTemplate() << QString();
    }
    void unprintableTemplateIsRefusedTheLetterKept()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, reason);
        QVERIFY(pdf.size() > 100 && pdf.size() < 8 * 1024 * 1024);
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        const QByteArray layout =
            "<clientLetter><field name=\"clientName\" page=\"1\" x=\"300\" y=\"700\" size=\"12\"/></clientLetter>";
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.xml", layout));
        QVERIFY(writeFile(fake.filesFolder() + "/offered.pdf", pdf));
        PrintWindow w(QByteArray(), &fake);
        {
            QPdfWriter letter(fake.filesFolder() + "/t1_clientletter.pdf");
            QPainter painter(&letter);
            painter.drawText(QPointF(600, 600), QStringLiteral("Preparer letter"));
        }
        w.window.app->m_config.CustomizedClientLetter = true;
        w.window.app->m_config.CustomizedClientLetter_Ver = 0;
        w.window.app->m_config.CustomizedClientLetter_Refused = CString();
        w.window.app->m_config.m_bClientLetterFetched = false;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, true, false, false), closeOffer);
        QVERIFY2(w.roadTexts().contains("Customized client letter is deployed!"), qPrintable(w.roadTexts().join(" | ")));
        const QByteArray keptPdf = readFile(pdfTemplates() + "/t1_clientletter_own.pdf");

        // A later run: the service has version 4, its PDF the one offered
        // (and again at the run after).
        const QJsonObject offer = EsignFake::reply(
            200, QStringLiteral("{\"success\":true,\"data\":[{\"template_version\":4,"
                                "\"template_pdf_url\":\"https://%1/files/offered.pdf\","
                                "\"template_xml_url\":\"https://%1/files/t1_clientletter.xml\"}]}")
                     .arg(fake.hostAndPort())
                     .toUtf8());
        // A newer version of the same files, at the run after those.
        fake.script("/api/templates/latest", QJsonArray{offer, offer, EsignFake::reply(
            200, QStringLiteral("{\"success\":true,\"data\":[{\"template_version\":5,"
                                "\"template_pdf_url\":\"https://%1/files/offered.pdf\","
                                "\"template_xml_url\":\"https://%1/files/t1_clientletter.xml\"}]}")
                     .arg(fake.hostAndPort())
                     .toUtf8())});
        const auto printAtANewRun = [&] {
            w.window.app->m_config.m_bClientLetterFetched = false;
            QFile::remove(w.pdfNamed(0, 0, 0));
            w.window.prompter->clear();
            w.print(choose(false, false, true, false, false), closeOffer);
        };
        printAtANewRun();
        const QString printed = w.pdfNamed(0, 0, 0);
        QVERIFY2(QFileInfo(printed).size() > 0, qPrintable(w.roadTexts().join(" | ")));
        const auto offeredGets = [&] {
            int gets = 0;
            for (const QJsonObject& record : fake.records())
                gets += record.value("method").toString() == "GET" && record.value("path").toString() == "/files/offered.pdf";
            return gets;
        };
        QCOMPARE(offeredGets(), 1);

        if (reason.isEmpty()) {
            QVERIFY2(w.roadTexts().contains("Customized client letter is deployed!"),
                     qPrintable(w.roadTexts().join(" | ")));
            QCOMPARE(readFile(pdfTemplates() + "/t1_clientletter_own.pdf"), pdf);
            QCOMPARE(w.window.app->m_config.CustomizedClientLetter_Ver, 4);
            // The letter's page: the name 300 points from the page's left
            // and 700 from its foot (12-point type: its box's top some 9
            // points above the line it stands on).
            const int pages = QString(pdfText(printed)).count(QLatin1Char('\f'));
            int letterPage = 0;
            for (int page = 1; page <= pages && !letterPage; ++page)
                if (wordPlace(printed, page, "Preparer").x() >= 0)
                    letterPage = page;
            QVERIFY(letterPage > 0);
            const QPointF name = wordPlace(printed, letterPage, "Ann");
            QVERIFY2(qAbs(name.x() - 300) < 1.5 && qAbs(name.y() - (792 - 700 - 12 * 0.8)) < 4,
                     qPrintable(QStringLiteral("the name is at %1, %2").arg(name.x()).arg(name.y())));
            QProcess picture;
            picture.start("pdftoppm", {"-png", "-r", "60", "-singlefile", "-f", QString::number(letterPage), "-l",
                                       QString::number(letterPage), printed,
                                       modalsteps::artefactPath(QStringLiteral("printroad-letter-offset-mediabox"))});
            QVERIFY(picture.waitForFinished(30000));
        } else {
            const QStringList told = w.roadTexts().filter("is not deployed");
            QCOMPARE(told.size(), 1);
            const QString start = "The new customized client letter from Quillor is not deployed: the print engine "
                                  "cannot print the letter: " + reason;
            QVERIFY2(told[0].startsWith(start) && told[0].endsWith(".\n\nThe client letter used until now is kept."),
                     qPrintable(told[0]));
            // The letter in place is kept, and printed with the name.
            QCOMPARE(readFile(pdfTemplates() + "/t1_clientletter_own.pdf"), keptPdf);
            QCOMPARE(readFile(xmlTemplates() + "/t1_clientletter_own.xml"), layout);
            QCOMPARE(w.window.app->m_config.CustomizedClientLetter_Ver, 3);
            const QString text = pdfText(printed);
            QVERIFY2(text.contains("Preparer letter") && text.contains("Ann Lee") && !text.contains("Dear Ann Lee"),
                     qPrintable(text.right(1500)));
            QVERIFY(!w.roadTexts().join(' ').contains("could not be used"));
            const QList<PromptRecord> records = w.window.prompter->records();
            for (const PromptRecord& record : records)
                if (record.texts.join('\n') == told[0])
                    QVERIFY(promptpicture::keep(record, "printroad",
                                                "letter-refused-" + QString(QTest::currentDataTag()).replace(' ', '-')));

            // The next run: the same offer is remembered as refused.
            printAtANewRun();
            QCOMPARE(offeredGets(), 1);
            QCOMPARE(w.roadTexts().filter("deployed"), QStringList());
            QCOMPARE(readFile(pdfTemplates() + "/t1_clientletter_own.pdf"), keptPdf);
            QVERIFY(readFile(w.window.app->m_strRunLogFile).contains("client letter: version 4 was refused before"));

            // The same files offered as version 5: fetched, and refused for
            // the reason remembered, without the engine's check.
            printAtANewRun();
            QCOMPARE(offeredGets(), 2);
            QCOMPARE(w.roadTexts().filter("is not deployed"), told);
            QCOMPARE(readFile(pdfTemplates() + "/t1_clientletter_own.pdf"), keptPdf);
            QVERIFY(readFile(w.window.app->m_strRunLogFile)
                        .contains("client letter: the same template was refused before; not checked again"));
        }
        for (const QString& folder : {pdfTemplates(), xmlTemplates()})
            QCOMPARE(QDir(folder).entryList({"*.download"}, QDir::Files), QStringList());
        QFile::remove(pdfTemplates() + "/t1_clientletter_own.pdf");
        QFile::remove(xmlTemplates() + "/t1_clientletter_own.xml");
    }

    // The engine's trial print of a new letter runs beside the window: the
    // window paints while it runs. The engine's test switch makes the check
    // wait for a file that the window makes whenever it paints, and say
    // whether it came.
    void clientLetterCheckLetsTheWindowPaint()
    {
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.pdf", onePage(kLetterPage, streamOf(kLetterText))));
        QVERIFY(writeFile(fake.filesFolder() + "/t1_clientletter.xml", "<clientLetter/>"));
        PrintWindow w(QByteArray(), &fake);
        w.window.app->m_config.CustomizedClientLetter = true;
        w.window.app->m_config.CustomizedClientLetter_Ver = 0;
        w.window.app->m_config.CustomizedClientLetter_Refused = CString();
        w.window.app->m_config.m_bClientLetterFetched = false;
        w.window.app->refreshFeatureSettings();
        QVERIFY(w.openSaved(taxpayer()));
        const QString painted = engineFolder().filePath("painted");
        QFile::remove(painted + ".seen");
        engineSwitches("letterCheckWaitsFor=" + painted.toUtf8() + "\n");
        QWidget* window = w.window.window;
        QVERIFY(window);
        PaintMarker marker(painted);
        window->installEventFilter(&marker);
        QTimer repaint;
        QObject::connect(&repaint, &QTimer::timeout, window, [window] { window->update(); });
        repaint.start(50);
        w.print(choose(false, false, true, false, false), closeOffer);
        repaint.stop();
        window->removeEventFilter(&marker);
        engineSwitches();
        QCOMPARE(readFile(painted + ".seen"), QByteArray("seen"));
        QVERIFY2(w.roadTexts().contains("Customized client letter is deployed!"), qPrintable(w.roadTexts().join(" | ")));
        QFile::remove(pdfTemplates() + "/t1_clientletter_own.pdf");
        QFile::remove(xmlTemplates() + "/t1_clientletter_own.xml");
    }

    // A layout the engine cannot read stands beside the preparer's letter
    // (put there by hand, or by an older version of the program): the print
    // carries the built-in letter, with the client's facts, and the user is
    // told why on screen, not only on the engine's standard error. A layout
    // the engine reads prints the preparer's letter without a word.
    void unreadableLayoutIsToldAtThePrint_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("why"); // empty: the preparer's letter prints
        QTest::newRow("a layout the engine reads")
            << QByteArray("<form><field name=\"clientName\" page=\"1\" x=\"300\" y=\"700\" size=\"12\"/></form>")
            << QString();
        QTest::newRow("a DOCTYPE") << QByteArray("<!DOCTYPE form><form/>") << "DOCTYPE";
        QTest::newRow("UTF-16 with a DOCTYPE")
            << hostilexml::inEncoding(hostilexml::entitiesOfEveryKind(10), hostilexml::Encoding::Utf16LeWithMark)
            << "DOCTYPE";
        QTest::newRow("a name of 1,001 characters") << "<form><" + QByteArray(1001, 'n') + "/></form>" << "1,000";
        QTest::newRow("not well-formed") << QByteArray("<form><a></form>") << "must be terminated";
    }
    void unreadableLayoutIsToldAtThePrint()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, why);
        PrintWindow w;
        {
            QPdfWriter letter(pdfTemplates() + "/t1_clientletter_own.pdf");
            QPainter painter(&letter);
            painter.drawText(QPointF(600, 600), QStringLiteral("Preparer letter"));
        }
        QVERIFY(writeFile(xmlTemplates() + "/t1_clientletter_own.xml", layout));
        QVERIFY(w.openSaved(taxpayer()));
        w.print(choose(false, false, true, false, false), closeOffer);
        QFile::remove(pdfTemplates() + "/t1_clientletter_own.pdf");
        QFile::remove(xmlTemplates() + "/t1_clientletter_own.xml");

        const QString pdf = w.pdfNamed(0, 0, 0);
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(w.roadTexts().join(" | ")));
        const QString text = pdfText(pdf);
        QStringList told;
        for (const QString& shown : w.roadTexts())
            if (shown.startsWith("The customized client letter could not be used"))
                told << shown;
        if (why.isEmpty()) {
            QCOMPARE(told, QStringList());
            QVERIFY2(text.contains("Preparer letter") && text.contains("Ann Lee"), qPrintable(text.right(2000)));
            return;
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("The customized client letter could not be used: its layout "
                                    "t1_clientletter_own.xml cannot be read (")
                     && told[0].contains(why)
                     && told[0].endsWith("). The built-in client letter is printed instead."),
                 qPrintable(told[0]));
        // The built-in letter, with the client's name, in place of the preparer's.
        QVERIFY2(!text.contains("Preparer letter"), qPrintable(text.right(2000)));
        QVERIFY2(text.contains("Dear Ann Lee,"), qPrintable(text.right(2000)));
        const QList<PromptRecord> records = w.window.prompter->records();
        for (const PromptRecord& record : records)
            if (record.texts.join('\n') == told[0])
                QVERIFY(promptpicture::keep(record, "printroad",
                                            "built-in-letter-" + QString(QTest::currentDataTag()).replace(' ', '-')));
    }

    // The form page's "Print for E-Delivery" of the T183 (event 1831).
    void t183PrintedAloneForDelivery()
    {
        EsignFake fake(QJsonObject{{kEmail, kPassword}});
        QVERIFY2(fake.isRunning(), qPrintable(fake.failure()));
        PrintWindow w(QByteArray(), &fake);
        QVERIFY(w.openSaved(taxpayer()));
        CFamilyTaxData* family = w.page->familyData();
        if (CTaxData_Form* t183 = family->GetFormData(FORM_T183, false))
            family->RemoveFormData(t183);

        QEvent submit(QEvent::Type(1831));
        QApplication::sendEvent(w.page, &submit);
        QCOMPARE(w.window.promptTexts(), QStringList{"Form[T183] is not in the tax return."});
        QVERIFY(QDir(w.output).entryList({"*.pdf"}, QDir::Files).isEmpty());
        QVERIFY(engineTrace().isEmpty());

        const STRUCT_FORMDATA_ITEM_2004* item = family->GetFormDataItem(FORM_T183, true);
        QVERIFY(item);
        w.window.prompter->clear();
        w.window.prompter->queueText("client@example.ca");
        w.window.prompter->queueYes(true);
        QApplication::sendEvent(w.page, &submit);
        const QStringList printed = QDir(w.output).entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(printed.size(), 1);
        const QString text = pdfText(w.output + "/" + printed.first());
        QCOMPARE(reportValue(text, "Category"), QString("0"));
        QCOMPARE(reportValue(text, "Form id"), QString::number(item->id));
        QCOMPARE(reportValue(text, "Flags"), QString("0"));
        const QList<QJsonObject> records = fake.records();
        QCOMPARE(records.size(), 1);
        QVERIFY(EsignFake::items(records[0]).contains("form=T1GEN"));
    }
};

// Qt Test's crash handler is off: the Java VM handles SIGSEGV itself.
int main(int argc, char** argv)
{
    TestPrintRoad test;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    args << QStringLiteral("-nocrashhandler");
    return QTest::qExec(&test, args);
}
#include "tst_printroad.moc"
