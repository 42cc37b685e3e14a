#pragma once

#include "model/featurecommand.h"

// The filing commands that ask nothing: the ReFILE reset on the Start menu and
// the EFILE forms not offered in this version on the Filing/Print menu. They
// run on a return page that is a FilingHost. The commands whose roads ask
// questions (ReFILE set-up, the return's and the T1135's electronic filing)
// are the ui part's: filingUiCommands (filing/ui/filinguicommands.h).
FeatureCommands filingCommands();
