#include "filing/ui/direradsendingwindows.h"

#include "filing/ui/DlgFilingResult.h"
#include "filing/ui/direradresultdlg.h"
#include "filing/ui/direradtermsstep.h"
#include "filing/ui/ppgafterdirerad.h"

#include <QApplication>

bool DireradSendingWindows::agreeToTerms(const SoapFilingResult& terms, bool isReFile)
{
    return askFilingTerms(terms, isReFile, &m_dialog);
}

QString DireradSendingWindows::testCaseText()
{
    // Kept by the dialog as its OK was pressed.
    return m_dialog.m_strTestCase;
}

void DireradSendingWindows::showResult(const FilingResultReport& report)
{
    DlgFilingResult result(report.title, &m_dialog);
    result.setMsg(report.overview, report.details, report.bottom, report.path, report.detailsAreHtml);
    result.setCause(report.cause);
    result.exec();
}

void DireradSendingWindows::afterAcceptance(bool hasEmail, double balance)
{
    runAfterDireradPage(hasEmail, balance, &m_dialog);
}

QWidget* DireradSendingWindows::promptParent() const
{
    return &m_dialog;
}

void DireradSendingWindows::waiting(bool on)
{
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}
