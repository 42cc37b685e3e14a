#pragma once

#include "filing/direradroad.h"
#include "filing/sendingquestions.h"

#include <QString>

class SoapFilingResult;

// What sending a DIRERAD return asks beyond what every sending asks: the
// agency's terms and, after an acceptance, the after-filing page.
class DireradSendingQuestions : public SendingQuestions
{
public:
    // Shows the agency's terms as fetched; true when the user agreed.
    virtual bool agreeToTerms(const SoapFilingResult& terms, bool isReFile) = 0;
    // After an acceptance: what comes next, given whether an e-mail address
    // was sent and the balance (positive owing, negative refund).
    virtual void afterAcceptance(bool hasEmail, double balance) = 0;
};

// The steps after the submission dialog's OK: fetch the agency's terms and
// ask for consent, file the return, show the result and, when accepted, the
// after-filing page. A failure to get the terms is told with the network's
// words under the message; a filing that was not answered carries its cause
// in the result shown. How it ended goes back to the road for recording.
DireradSubmissionResult sendDireradReturn(const DireradSubmissionRequest& request,
                                          DireradSendingQuestions& questions);
