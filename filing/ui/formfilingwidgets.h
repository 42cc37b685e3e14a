#pragma once

#include "filing/t1135road.h"

#include <memory>

class CFormFilingDlg;

// The T1135 road's questions as real windows: the form filing dialog, the
// terms dialog and the result dialog, each over the filing dialog while it
// is up (from the user's OK to the end of the filing).
class FormFilingWidgets : public T1135Questions
{
public:
    FormFilingWidgets();
    ~FormFilingWidgets() override;
    bool confirmFiling(const FormFilingRequest& request) override;
    void filingEnded() override;
    bool agreeToTerms(const SoapFilingResult& terms) override;
    void showResult(const FilingResultReport& report) override;
    QWidget* promptParent() const override;

private:
    // Up from the question to the end of the filing.
    std::unique_ptr<CFormFilingDlg> m_dialog;
};
