#include "filing/ui/direradroadwidgets.h"

#include "filing/ui/direradresultdlg.h"
#include "filing/ui/direradsendingwindows.h"
#include "filing/ui/ppgsignupemail.h"

DireradRoadWidgets::DireradRoadWidgets() = default;

DireradRoadWidgets::~DireradRoadWidgets()
{
    submissionEnded();
}

int DireradRoadWidgets::askOnlineMailSignup(QWidget* parent)
{
    switch (runOnlineMailSignup(parent)) {
    case DataPpgSignupEmail::SignMeUp: return SignMeUp;
    case DataPpgSignupEmail::NotNow: return NotNow;
    default: return SignupCancelled;
    }
}

bool DireradRoadWidgets::confirmSubmission(const DireradSubmissionRequest& request)
{
    submissionEnded();
    m_dialog = std::make_unique<CDireradResultDlg>(2, request.family, request.isReFile, *request.xml, request.parent,
                                                   request.settings);
    m_dialog->SetStringInfo(request.status, request.name);
    if (m_dialog->askToSend()) {
        m_questions = std::make_unique<DireradSendingWindows>(*m_dialog);
        return true;
    }
    m_dialog.reset();
    return false;
}

DireradSendingQuestions& DireradRoadWidgets::sendingQuestions()
{
    // Only asked between an OK and the end of the sending.
    Q_ASSERT(m_questions);
    return *m_questions;
}

void DireradRoadWidgets::submissionEnded()
{
    m_questions.reset();
    if (!m_dialog)
        return;
    m_dialog->submissionEnded();
    m_dialog.reset();
}
