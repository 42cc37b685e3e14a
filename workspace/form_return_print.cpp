// The print road and the e-signature request on the page: each a call into
// the print ui part (print/ui/printuicommands.h), whose road asks this page
// (ReturnHost) for its checks, its save and its tree's selection, and
// reaches the e-signature service through it (PrintServices).
#include "workspace/form_return.h"

#include "app/tabwndapp.h"
#include "print/ui/printuicommands.h"

void Form_Return::OnFileCreatePdfFile()
{
    printReturn(featureContext(), *this);
}

bool Form_Return::CreatePDF(int mode, int category, int formType, int formId, int flags, CString* pdfPathOut)
{
    const std::optional<QString> pdf = printReturnPdf(featureContext(), *this, mode, category, formType, formId, flags);
    if (pdf && pdfPathOut)
        *pdfPathOut = *pdf;
    return pdf.has_value();
}

void Form_Return::OnSubmitQuillorForm(int formType)
{
    printFormForSignature(featureContext(), *this, formType);
}

bool Form_Return::clientLetterLookedFor() const
{
    const TabWndApp* app = TabWndApp::getMainApp();
    return !app || app->m_config.m_bClientLetterFetched;
}

void Form_Return::markClientLetterLookedFor()
{
    if (TabWndApp* app = TabWndApp::getMainApp())
        app->m_config.m_bClientLetterFetched = true;
}
