#include "filing/efilesending.h"

#include "filing/efilesubmission.h"

#include "companion/core/messages.h"

#include <QCoreApplication>

namespace {

// The edition of an EFILE filing, for the messages' title.
constexpr unsigned char kEfileEdition = 1;

QString tr(const char* text)
{
    return QCoreApplication::translate("CDireradResultDlg", text);
}

// Ends a wait on every way out.
class Waiting
{
public:
    explicit Waiting(SendingQuestions& questions) : m_questions(questions) { m_questions.waiting(true); }
    ~Waiting() { m_questions.waiting(false); }

private:
    SendingQuestions& m_questions;
};

} // namespace

DireradSubmissionResult sendEfileReturn(const DireradSubmissionRequest& request, SendingQuestions& questions)
{
    DireradSubmissionResult result;
    const DireradSubmissionSettings& settings = request.settings;
    if (settings.efileNumber.isEmpty() || settings.efilePassword.isEmpty()) {
        gMsgInformation(kEfileEdition,
                        tr("Please enter EFiler ID/password and RepID into preference from menu Start | Preference."),
                        questions.promptParent());
        return result;
    }
    EfileSubmission submission(request.family, settings);
    const QString refusal = submission.refusalBeforeSending();
    if (!refusal.isEmpty()) {
        gMsgInformation(kEfileEdition, refusal, questions.promptParent());
        return result;
    }
    const QString testCase = settings.exchange.testMode ? questions.testCaseText() : QString();
    FilingResultReport report;
    {
        Waiting wait(questions);
        report = submission.file(settings.efileNumber, settings.efilePassword, testCase, *request.xml, request.name,
                                 request.status);
    }
    questions.showResult(report);

    result.outcome = submission.outcome();
    // Only an answer carries a confirmation or the agency's codes.
    if (result.outcome == DireradOutcome::Accepted) {
        result.confirmation = submission.confirmation();
        result.agencyMessage = submission.agencyMessage();
    } else if (result.outcome == DireradOutcome::Refused) {
        result.confirmation = submission.confirmation();
    }
    return result;
}
