#pragma once

#include "filing/direradroad.h"
#include "filing/direradsubmission.h"
#include "filing/formfilingsettings.h"
#include "filing/t1135road.h"
#include "model/featurecontext.h"

// Each filing road's settings from the command's context: the exchanges and
// logs from its settings snapshot, the page the road records on from its
// ReturnHost, the clock from its fixed time.

// DIRERAD: exchange, filing log, run folder, warnings and the title of its
// questions.
DireradRoadEnvironment direradRoadEnvironment(const FeatureContext& context);
// An EFILE submission: the DIRERAD road's submission settings and the
// preparer's EFILE number and password.
DireradSubmissionSettings efileSubmissionSettings(const FeatureContext& context);
// A form filed apart from the return: exchange, filing log and edition.
FormFilingSettings formFilingSettings(const FeatureContext& context);
// The T1135 road: the form filing's settings.
T1135RoadEnvironment t1135RoadEnvironment(const FeatureContext& context);
