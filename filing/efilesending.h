#pragma once

#include "filing/direradroad.h"
#include "filing/sendingquestions.h"

// The steps after the submission dialog's OK in its EFILE mode, a tax
// preparer's filing: check that the preparer's number and password are set
// and that the return can go, file it under them, show the result. It asks
// no terms and shows no after-filing page. What it cannot send it tells in
// a message and leaves the result NotSent; a filing that was not answered
// carries its cause in the result shown and leaves the result NotSent or
// OutcomeUnknown with no confirmation.
DireradSubmissionResult sendEfileReturn(const DireradSubmissionRequest& request, SendingQuestions& questions);
