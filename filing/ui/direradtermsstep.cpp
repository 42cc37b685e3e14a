#include "filing/ui/direradtermsstep.h"

#include "filing/direradterms.h"
#include "filing/soapfilingresult.h"
#include "filing/ui/DlgFilingTerm.h"

#include "companion/core/prompter.h"

#include <QApplication>
#include <QCursor>

namespace {

const char* const kReFileTermsPage = "https://www.canada.ca/en/revenue-agency/services/e-services/"
                                     "e-services-individuals/direrad-overview/refile-terms-conditions-privacy-notice.html";

} // namespace

int DireradSOAP_request1(int& dialogResult, bool isReFile, QWidget* parent, const FilingExchangeSettings& settings)
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const Result<SoapFilingResult> terms = fetchDireradTerms(isReFile, settings);
    QApplication::restoreOverrideCursor();
    if (!terms) {
        Prompter::instance().messageBox(nullptr, direradTermsFailureBox(terms.failure()));
        return terms.code();
    }
    if (askFilingTerms(terms.value(), isReFile, parent)) {
        dialogResult = 1;
        return 0;
    }
    dialogResult = 2;
    return 10;
}

bool askFilingTerms(const SoapFilingResult& terms, bool isReFile, QWidget* parent)
{
    DlgFilingTerm dlg(isReFile ? 1 : 0, parent);
    dlg.setMsg(terms.m_strMessage, isReFile ? QString::fromLatin1(kReFileTermsPage) : QString(terms.m_strCodes),
               terms.m_strConfirmation, ":/net/net/netfileterm.txt");
    return dlg.exec() == QDialog::Accepted;
}
