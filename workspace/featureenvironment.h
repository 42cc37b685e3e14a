#pragma once

#include "agencydata/tddservicesettings.h"
#include "agencydata/threadtddsession.h"
#include "filing/direradroad.h"
#include "filing/filingexchangesettings.h"
#include "filing/formfilingsettings.h"
#include "filing/refilesetup.h"
#include "filing/t1135road.h"
#include "filing/ui/filinguicommands.h"
#include "model/featurecontext.h"
#include "print/esign/quillorsettings.h"
#include "print/javaenvsettings.h"

// The one place where each feature's environment is made: its settings come
// from a settings snapshot (FeatureSettings, the context's or one a test
// makes). What a road needs of the page it runs for it asks of the context's
// ReturnHost, which the page implements.

// Each service's settings from a snapshot: beside their structs
// (filingExchangeSettingsFrom, quillorSettingsFrom, javaVMEnvSettingsFrom,
// tddServiceSettingsFrom, tddSessionOptionsFrom), included above.

// The roads of filing, from the command's context: their settings from the
// snapshot, the page they record on from the context's ReturnHost.
// DIRERAD: exchange, filing log, run folder and warnings.
DireradRoadEnvironment direradRoadEnvironment(const FeatureContext& context);
// An EFILE submission (the submission dialog in mode 1): the DIRERAD road's
// submission settings and the preparer's EFILE number and password.
DireradSubmissionSettings efileSubmissionSettings(const FeatureContext& context);
// A form filed apart from the return: exchange, filing log and edition.
FormFilingSettings formFilingSettings(const FeatureContext& context);
// The T1135 road: the above.
T1135RoadEnvironment t1135RoadEnvironment(const FeatureContext& context);
// Both roads' settings, for the filing ui part's commands.
FilingRoadSettings filingRoadSettings(const FeatureContext& context);

// What reads the settings at each job or request rather than once per
// command: the application's snapshot as it is now (an empty one without an
// application object), so what the preferences applied counts at once.
const FeatureSettings& currentFeatureSettings();
QuillorSettings currentQuillorSettings();
// Points the one print engine bridge at the current snapshot and the run
// log: the bridge asks at each start attempt and each job.
void installJavaVMEnv();

// One line into the application's run log.
void runLogLine(const QString& line);
// Records a newly installed client letter version in the configuration and
// the settings table (the snapshot follows).
void recordClientLetterVersion(int version);
