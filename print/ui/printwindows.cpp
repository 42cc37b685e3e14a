#include "print/ui/printwindows.h"

#include "companion/core/messages.h"
#include "companion/core/prompter.h"
#include "print/ui/dlgprintoption_info.h"
#include "print/ui/esign/dlgquillorafterprint.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

PrintWindows::PrintWindows(const FeatureContext& context) : m_context(context) {}

PrintWindows::~PrintWindows()
{
    // A wait cursor is never left behind.
    while (m_cursors > 0)
        busy(false);
}

bool PrintWindows::confirmPrintDespiteErrors()
{
    MessageBoxRequest request;
    request.icon = Prompt::Question;
    request.title = gMsgTitle(m_context.edition);
    request.text = QApplication::translate(
        "Form_Return", "Do you still want to generate the printable file? Click 'Yes' button to continue print.");
    request.buttons = Prompt::Yes | Prompt::No;
    // Over the program's window, as the validation's own questions are.
    QWidget* parent = m_context.dialogParent ? m_context.dialogParent->window() : nullptr;
    const Prompt::StandardButton answer = m_context.prompterToUse().messageBox(parent, request);
    return answer == Prompt::Ok || answer == Prompt::Yes;
}

std::optional<PrintOptions> PrintWindows::printOptions(const PrintOptions& defaults)
{
    DlgPrintOption_Info dialog(m_context.dialogParent, defaults.clientLetter ? 1 : 0);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog keeps its choices in its static results, which last to the
    // next print.
    PrintOptions options;
    options.condensed = DlgPrintOption_Info::m_iPrintOption == 1;
    options.currentFormOnly = DlgPrintOption_Info::m_iPrintCurForm != 0;
    options.clientLetter = DlgPrintOption_Info::m_iPrintClientLetter == 1;
    options.invoice = DlgPrintOption_Info::m_iPrintReceipt != 0;
    options.fullSin = DlgPrintOption_Info::m_iPrintFullSIN != 0;
    return options;
}

std::optional<QString> PrintWindows::offerDelivery(const QString& pdf, const QString& email)
{
    DlgQuillorAfterPrint offer(DlgQuillorAfterPrint::Delivery, QUrl::fromLocalFile(pdf), email,
                               m_context.dialogParent);
    offer.setWindowTitle(QApplication::translate("Form_Return", "Generate Printable Return File"));
    if (offer.exec() != QDialog::Accepted)
        return std::nullopt;
    return offer.m_strToEmail;
}

void PrintWindows::busy(bool working)
{
    if (working) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_cursors;
    } else if (m_cursors > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursors;
    }
}
