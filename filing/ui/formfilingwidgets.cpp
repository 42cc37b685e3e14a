#include "filing/ui/formfilingwidgets.h"

#include "filing/direradsubmission.h"
#include "filing/ui/DlgFilingResult.h"
#include "filing/ui/cformfilingdlg.h"
#include "filing/ui/direradtermsstep.h"

FormFilingWidgets::FormFilingWidgets() = default;

FormFilingWidgets::~FormFilingWidgets()
{
    filingEnded();
}

bool FormFilingWidgets::confirmFiling(const FormFilingRequest& request)
{
    // No efiler ID or password: the T1135 is filed as the taxpayer's own.
    m_dialog = std::make_unique<CFormFilingDlg>(CString(), CString(), request.type, *request.xml, request.family,
                                                request.parent, request.settings);
    m_dialog->SetStringInfo(request.name, request.sin);
    if (m_dialog->askToFile())
        return true;
    m_dialog.reset();
    return false;
}

void FormFilingWidgets::filingEnded()
{
    if (!m_dialog)
        return;
    m_dialog->filingEnded();
    m_dialog.reset();
}

bool FormFilingWidgets::agreeToTerms(const SoapFilingResult& terms)
{
    return askFilingTerms(terms, false, m_dialog.get());
}

void FormFilingWidgets::showResult(const FilingResultReport& report)
{
    DlgFilingResult dialog(report.title, m_dialog.get());
    dialog.setMsg(report.overview, report.details, report.bottom, report.path, report.detailsAreHtml);
    dialog.exec();
}

QWidget* FormFilingWidgets::promptParent() const
{
    return m_dialog.get();
}
