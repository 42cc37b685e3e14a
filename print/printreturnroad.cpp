#include "print/printreturnroad.h"

#include "companion/core/folders.h"
#include "companion/core/prompter.h"
#include "companion/forms/catalogue.h"
#include "model/cfamilytaxdata.h"
#include "model/returnhost.h"
#include "print/JavaEnvs.h"
#include "print/esign/quillorclientletter.h"
#include "print/printroad.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// T1 texts of the current person.
constexpr int kSinCode = 1;
constexpr int kFirstNameCode = 11;
constexpr int kEmailCode = 15;
constexpr int kSecondEmailCode = 16;

QString tr(const char* text)
{
    return QCoreApplication::translate("Form_Return", text);
}

// The program's engine: the one Java VM of the run.
class JavaVMPrintEngine : public PrintEngine
{
public:
    int init() override { return JavaVMEnv::getInstance()->Init(); }
    int doJob(CString& returnFile, bool spouse, int mode, int category, int formId, int flags,
              const char* outputFolder, CString& pdf) override
    {
        return JavaVMEnv::getInstance()->doJob(returnFile, spouse, mode, category, formId, flags, outputFolder, pdf);
    }
    QString lastJobUnprinted() const override { return JavaVMEnv::getInstance()->lastJobUnprinted(); }
    QString lastJobBuiltInLetterReason() const override
    {
        return JavaVMEnv::getInstance()->lastJobBuiltInLetterReason();
    }
    QString lastJobFailure() const override { return JavaVMEnv::getInstance()->lastJobFailure(); }
};

// The questions' wait cursor for as long as the engine works, ended on
// every way out.
class EngineWorking
{
public:
    explicit EngineWorking(PrintQuestions& questions) : m_questions(questions) { m_questions.busy(true); }
    ~EngineWorking() { m_questions.busy(false); }
    EngineWorking(const EngineWorking&) = delete;
    EngineWorking& operator=(const EngineWorking&) = delete;

private:
    PrintQuestions& m_questions;
};

CString fedText(const CFamilyTaxData& family, int code)
{
    CString text;
    family.getFedStringClaimed(code, text);
    return text;
}

} // namespace

PrintReturnRoad::PrintReturnRoad(const FeatureContext& context, PrintQuestions& questions, PrintServices& services,
                                 PrintEngine* engine)
    : m_context(context), m_questions(questions), m_services(services), m_engine(engine)
{
    if (!m_engine)
        m_engine = m_ownEngine = new JavaVMPrintEngine;
}

PrintReturnRoad::~PrintReturnRoad()
{
    delete m_ownEngine;
}

void PrintReturnRoad::tell(const QString& text, QWidget* parent) const
{
    m_context.tellInformation(text, parent);
}

void PrintReturnRoad::run()
{
    ReturnHost* page = m_context.returnHost;
    if (!page || !m_context.family)
        return;
    const FeatureSettings& settings = m_context.settings;

    if (page->validateReturnAskingFirst() > 0 && !m_questions.confirmPrintDespiteErrors())
        return;

    PrintOptions defaults;
    defaults.clientLetter = settings.print.clientLetterByDefault;
    const std::optional<PrintOptions> options = m_questions.printOptions(defaults);
    if (!options)
        return;

    if (options->condensed) {
        createPdf(PrintRoad::ModeCondensed, 0, 0, 0, 0);
        return;
    }

    // The preparer's own client letter is looked for once per run, even
    // when that look failed.
    if (settings.esign.customizedClientLetter && !m_services.clientLetterLookedFor()) {
        QString refusal;
        const int fetched = m_services.fetchCustomizedClientLetter(settings.print.templateFolder,
                                                                   settings.print.layoutFolder, &refusal);
        if (fetched == QuillorClientLetter::Deployed)
            tell(tr("Customized client letter is deployed!"), m_context.dialogParent);
        // The letter printed is the one kept: the user knows why it is not
        // the new one.
        else if (fetched == QuillorClientLetter::Refused)
            tell(tr("The new customized client letter from Quillor is not deployed: %1\n\nThe client letter "
                    "used until now is kept.")
                     .arg(refusal),
                 m_context.dialogParent);
        m_services.markClientLetterLookedFor();
    }

    const int flags = PrintRoad::printFlags(options->clientLetter ? 1 : 0, options->invoice ? 1 : 0,
                                            options->fullSin ? 1 : 0);
    PrintRoad::Selection selection;
    if (options->currentFormOnly) {
        const ReturnHost::TreeSelection item = page->selectedItem();
        selection = PrintRoad::selectionOfTreeItem(item.category, item.type, item.id);
    }
    if (settings.print.tellSelection)
        tell(QStringLiteral("print category - %3 formtype %1 formid %2")
                 .arg(selection.formType)
                 .arg(selection.formId)
                 .arg(selection.category),
             m_context.dialogParent);
    createPdf(PrintRoad::ModeClientCopy, selection.category, selection.formType, selection.formId, flags);
}

std::optional<QString> PrintReturnRoad::createPdf(int mode, int category, int formType, int formId, int flags)
{
    ReturnHost* page = m_context.returnHost;
    CFamilyTaxData* family = m_context.family;
    if (!page || !family)
        return std::nullopt;
    // The program's main window stands under the messages the page did not
    // give a parent of its own.
    QWidget* mainWidget = nullptr;

    // The engine prints the file on disk: a return never saved is saved
    // first, under a name the user chooses, and the print goes on with the
    // options already chosen.
    bool savedJustNow = false;
    if (page->returnFilePath().isEmpty()) {
        if (!agreeToSaveFirst() || !page->saveReturnAs())
            return std::nullopt;
        savedJustNow = true;
    }

    int code = 0;
    {
        EngineWorking working(m_questions);
        code = m_engine->init();
    }
    if (code != 0) {
        tell(PrintRoad::environmentErrorText(code), mainWidget);
        return std::nullopt;
    }
    if (page->returnFilePath().isEmpty()) {
        tell(tr("Please save tax return to a tax return file first by menu Start | Save or "
                "Start | Save As."),
             mainWidget);
        return std::nullopt;
    }
    // The engine prints the file on disk: a return that could not be saved
    // would print as it was last saved. The save has told the user why.
    if (!savedJustNow && !page->saveReturnKeepingBackup())
        return std::nullopt;
    const QString returnFile = page->returnFilePath();

    const CString firstName = fedText(*family, kFirstNameCode);
    const FeatureSettings& settings = m_context.settings;
    const QString folder = PrintRoad::outputFolder(settings.pdfFolder, settings.print.pdfBesideReturn, returnFile);
    if (!makeFolderExists(folder)) {
        MessageBoxRequest request;
        request.icon = Prompt::Information;
        request.title = QStringLiteral("voDarevivo 2020");
        request.text = tr("voDarevivo cannot open or create the file folder for printable tax form (.pdf) file.");
        request.buttons = Prompt::Ok;
        m_context.prompterToUse().messageBox(nullptr, request);
        return std::nullopt;
    }
    // The engine only learns at its last step that it cannot write, and then
    // blames an open PDF: the folder is tried first, and the user told why.
    if (!PrintRoad::canWriteInFolder(folder)) {
        tell(PrintRoad::folderNotWritableText(folder), m_context.dialogParent);
        return std::nullopt;
    }

    // The preferences' preparer block goes on the T1's last page and the invoice.
    const FeatureSettings::Preparer& preparer = settings.preparer;
    PrintRoad::writePreparerFile(settings.print.templateFolder,
                                 {preparer.firm, preparer.address, preparer.city, preparer.province, preparer.postcode,
                                  preparer.phone, settings.filing.efileNumber});

    const bool spouse = family->getCurIndv() != CFamilyTaxData::kTaxpayer;
    const QByteArray outputFolder = folder.toUtf8();
    CString jobPath = returnFile;
    CString pdf;
    // The real clock, not the command's: the PDF's time on disk is compared
    // with it.
    const QDateTime jobStart = QDateTime::currentDateTime();
    {
        EngineWorking working(m_questions);
        code = m_engine->doJob(jobPath, spouse, mode, category, mode == PrintRoad::ModeClientCopy ? formId : 0, flags,
                               outputFolder.constData(), pdf);
    }
    if (code != 0) {
        tell(PrintRoad::jobErrorText(code, m_engine->lastJobUnprinted(), m_engine->lastJobFailure()),
             m_context.dialogParent);
        return std::nullopt;
    }
    // A PDF left by an earlier print under the same name is not this job's.
    if (!PrintRoad::isNewPdf(pdf, jobStart)) {
        tell(tr("PDF file is created with zero content, usually it means anti-virus software blocks file "
                "generation."),
             mainWidget);
        return std::nullopt;
    }

    // The print carries the engine's own letter where the preparer's was
    // to be: the user learns it now, not from a client.
    const QString builtInLetterReason = m_engine->lastJobBuiltInLetterReason();
    if (!builtInLetterReason.isEmpty())
        tell(tr("The customized client letter could not be used: %1. The built-in client letter is printed "
                "instead.")
                 .arg(builtInLetterReason),
             m_context.dialogParent);

    const CString sin = fedText(*family, kSinCode);
    CString email = fedText(*family, kEmailCode);
    if (email.isEmpty())
        email = fedText(*family, kSecondEmailCode);
    qInfo("jenv pdf: %d", formType);
    if (const std::optional<QString> to = m_questions.offerDelivery(pdf, email))
        m_services._SubmitDocDelivery(ENUMTYPE_FORM(formType), *to, sin, firstName, pdf);
    return QDir::toNativeSeparators(pdf);
}

bool PrintReturnRoad::agreeToSaveFirst() const
{
    MessageBoxRequest question;
    question.icon = Prompt::Question;
    question.title = tr("Generate Printable Return File");
    question.text = tr("This return has not been saved to a file yet, and the printable file is made from the saved "
                       "return. Save it now? The print goes on once it is saved.");
    question.buttons = Prompt::Save | Prompt::Cancel;
    question.defaultButton = Prompt::Save;
    question.buttonTexts.insert(Prompt::Save, tr("Save As ..."));
    return m_context.prompterToUse().messageBox(m_context.dialogParent, question) == Prompt::Save;
}

bool PrintReturnRoad::printFormForSignature(int formType)
{
    CFamilyTaxData* family = m_context.family;
    if (!family)
        return false;
    const STRUCT_FORMDATA_ITEM_2004* item = family->GetFormDataItem(ENUMTYPE_FORM(formType), false);
    if (!item) {
        tell(tr("Form[%1] is not in the tax return.").arg(QString::fromUtf8(getFormCode(ENUMTYPE_FORM(formType)))),
             nullptr);
        return false;
    }
    return createPdf(PrintRoad::ModeClientCopy, 0, formType, item->id, 0).has_value();
}
