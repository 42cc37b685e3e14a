#include "model/returnfileloadcode.h"

#include "companion/forms/catalogue.h"
#include "companion/core/messages.h"

QString returnFileMessageTitle() { return QStringLiteral("voDarevivo 2020"); }

QString damagedReturnFileText()
{
    return QStringLiteral("The file being opened may be damaged, please verify the data after opening.");
}

QString laterVersionReturnFileText()
{
    return QStringLiteral("The tax return file is prepared by a much later version of voDarevivo. Please use the "
                          "right version of voDarevivo to open the tax return file.");
}

QString missingPluginReturnFileText(int province)
{
    if (province <= 0)
        return QStringLiteral("This return file cannot be opened: a return in it holds forms but no province of "
                              "residence. The file has not been changed.");
    const char* name = getProvName(province);
    return QStringLiteral("This return file cannot be opened: the tax module for %1 cannot be loaded, and without "
                          "it the return's forms would be lost. The file has not been changed.")
        .arg(name && *name ? QString::fromUtf8(name) : QString::number(province));
}

QString returnFileLoadMessage(int code)
{
    switch (code) {
    case RFL_SUCCESS:
        return QString();
    case RFL_PROVINCE_OUT_OF_RANGE:
        return QStringLiteral("This return file is not meant for this version of software!");
    case RFL_PROVINCE_PLUGIN_MISSING:
        return QStringLiteral("This return file cannot be opened: the tax module of its province cannot be loaded.");
    case RFL_WRITE_FAILED:
        return QStringLiteral("The return file could not be written. The file on disk has not been changed.");
    case RFL_FORMS_LOST_ON_READING:
        return QStringLiteral("This return lost forms when it was opened and cannot be saved.");
    default:
        return QStringLiteral("Open return file failed!");
    }
}

void showReturnFileMessage(const QString& text)
{
    promptInformation(nullptr, returnFileMessageTitle(), text, Prompt::Ok);
}

namespace {

thread_local bool t_quietRead = false;
thread_local ReturnFileFault t_fault;
thread_local QString t_recordBeingRead;

} // namespace

QString returnFileFaultWords(const ReturnFileFault& fault)
{
    switch (fault.kind) {
    case ReturnFileFault::NotOpened:
        return regularFileRefusalWords(fault.opening);
    case ReturnFileFault::NotReturnFile:
        return QStringLiteral("is not a return file of this program");
    case ReturnFileFault::Damaged:
        if (!fault.part.isEmpty()) {
            // The words end a sentence of their caller's: a part that ends
            // in its own full stop would end it twice ("not a number..").
            QString part = fault.part.trimmed();
            while (part.endsWith(QLatin1Char('.')))
                part.chop(1);
            return QStringLiteral("is damaged: %1").arg(part);
        }
        return QStringLiteral("is damaged or cut short");
    case ReturnFileFault::LaterVersion:
        return QStringLiteral("was written by a later version of this program");
    case ReturnFileFault::PluginMissing:
        return QStringLiteral("needs a province's tax module that cannot be loaded");
    case ReturnFileFault::None:
    case ReturnFileFault::Other:
        break;
    }
    return QString();
}

QString returnFileOpenFailureText(int code, const ReturnFileFault& fault)
{
    if (!fault.sentence.isEmpty())
        return fault.sentence;
    const QString words = returnFileFaultWords(fault);
    if (!words.isEmpty())
        return QStringLiteral("Open return file failed: the file %1.").arg(words);
    return returnFileLoadMessage(code == RFL_SUCCESS ? int(RFL_FILE_NOT_OPENED) : code);
}

QuietReturnFileRead::QuietReturnFileRead() : m_wasQuiet(t_quietRead) { t_quietRead = true; }

QuietReturnFileRead::~QuietReturnFileRead() { t_quietRead = m_wasQuiet; }

void noteReturnFileFault(ReturnFileFault::Kind kind, const QString& sentence)
{
    // The first fault of a read is its cause; what follows comes of it.
    if (t_fault.kind == ReturnFileFault::None) {
        t_fault.kind = kind;
        t_fault.sentence = kind == ReturnFileFault::Damaged ? QString() : sentence;
    }
    if (!t_quietRead)
        showReturnFileMessage(sentence);
}

void noteDamagedPart(DamagedPart part, int value)
{
    const QString whose = t_recordBeingRead.isEmpty() ? QStringLiteral("a return") : t_recordBeingRead;
    QString words;
    switch (part) {
    case DamagedPart::FormType:
        words = QStringLiteral("a form in %1 is of a type this program does not know (type %2)").arg(whose).arg(value);
        break;
    case DamagedPart::SlipType:
        words = QStringLiteral("a slip in %1 is of a type this program does not know (type %2)").arg(whose).arg(value);
        break;
    case DamagedPart::Province:
        words = QStringLiteral("%1 names no province or territory (code %2)").arg(whose).arg(value);
        break;
    }
    const bool first = t_fault.kind == ReturnFileFault::None;
    noteReturnFileFault(ReturnFileFault::Damaged, damagedReturnFileText());
    if (first)
        t_fault.part = words;
}

void noteDamagedForm(const QString& formName, const QString& problem)
{
    const QString whose = t_recordBeingRead.isEmpty() ? QStringLiteral("a return") : t_recordBeingRead;
    const bool first = t_fault.kind == ReturnFileFault::None;
    noteReturnFileFault(ReturnFileFault::Damaged, damagedReturnFileText());
    if (first)
        t_fault.part = QStringLiteral("%1 in %2: %3").arg(formName, whose, problem);
}

ReturnFileRecordBeingRead::ReturnFileRecordBeingRead(const QString& whose) : m_previous(t_recordBeingRead)
{
    t_recordBeingRead = whose;
}

ReturnFileRecordBeingRead::~ReturnFileRecordBeingRead() { t_recordBeingRead = m_previous; }

ReturnFileFault takeReturnFileFault()
{
    ReturnFileFault fault = t_fault;
    t_fault = ReturnFileFault();
    return fault;
}
