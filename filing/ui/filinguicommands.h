#pragma once

#include "filing/direradroad.h"
#include "filing/t1135road.h"
#include "model/featurecommand.h"

// The filing commands whose roads ask the user something: "DirErad to CRA",
// "File T1135 Online" and "Set Return for ReFile". Each row builds its road
// on the command's context (the open return, its page as ReturnHost) with
// the real windows of this folder answering the road's questions.

// The roads' settings come from the context (filing/filingroadsettings.h).
FeatureCommands filingUiCommands();

// The roads themselves, also the page's own members: the DIRERAD filing of
// the current person, the T1135 filing (a T1135RoadResult) and the ReFILE
// set-up.
void fileReturnOnline(const FeatureContext& context, const DireradRoadEnvironment& environment);
int fileT1135Online(const FeatureContext& context, const T1135RoadEnvironment& environment);
void setReturnForReFile(const FeatureContext& context);
