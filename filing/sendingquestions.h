#pragma once

#include <QString>

struct FilingResultReport;
class QWidget;

// What sending a T1 return asks of the user once the submission dialog's OK
// was pressed, whichever the service: the filing subsystem's ui part answers
// with its windows, a test with scripted answers.
class SendingQuestions
{
public:
    virtual ~SendingQuestions() = default;
    // The agency's test case the tester typed (asked in test mode only).
    virtual QString testCaseText() = 0;
    // Shows how the submission went, answered or not.
    virtual void showResult(const FilingResultReport& report) = 0;
    // What the messages of sending stand over, or null.
    virtual QWidget* promptParent() const = 0;
    // A wait for the agency starts (true) or ends (false).
    virtual void waiting(bool) {}
};
