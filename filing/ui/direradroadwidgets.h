#pragma once

#include "filing/direradroad.h"

#include <memory>

class CDireradResultDlg;
class DireradSendingWindows;

// The road's wizard and submission dialog as real windows; what sending asks
// is answered over the submission dialog while it is up (from the user's OK
// to the end of the sending).
class DireradRoadWidgets : public DireradRoadDialogs
{
public:
    DireradRoadWidgets();
    ~DireradRoadWidgets() override;

    int askOnlineMailSignup(QWidget* parent) override;
    bool confirmSubmission(const DireradSubmissionRequest& request) override;
    DireradSendingQuestions& sendingQuestions() override;
    void submissionEnded() override;

private:
    std::unique_ptr<CDireradResultDlg> m_dialog;
    std::unique_ptr<DireradSendingWindows> m_questions;
};
