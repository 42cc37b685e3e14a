#pragma once

#include "filing/direradsending.h"

class CDireradResultDlg;

// What sending a T1 return asks, answered with windows over the submission
// dialog: the terms dialog, the test case typed in the dialog, the result
// dialog and the after-filing page, and the wait cursor.
class DireradSendingWindows : public DireradSendingQuestions
{
public:
    explicit DireradSendingWindows(CDireradResultDlg& dialog) : m_dialog(dialog) {}

    bool agreeToTerms(const SoapFilingResult& terms, bool isReFile) override;
    QString testCaseText() override;
    void showResult(const FilingResultReport& report) override;
    void afterAcceptance(bool hasEmail, double balance) override;
    QWidget* promptParent() const override;
    void waiting(bool on) override;

private:
    CDireradResultDlg& m_dialog;
};
