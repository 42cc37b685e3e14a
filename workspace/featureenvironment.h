#pragma once

#include "agencydata/tddservicesettings.h"
#include "agencydata/threadtddsession.h"
#include "filing/filingexchangesettings.h"
#include "filing/filingroadsettings.h"
#include "filing/refilesetup.h"
#include "model/featurecontext.h"
#include "print/esign/quillorsettings.h"
#include "print/javaenvsettings.h"

// What the window adds to the features' settings: each service's settings
// from a snapshot are made beside their structs (filingExchangeSettingsFrom,
// the filing roads' settings in filing/filingroadsettings.h,
// quillorSettingsFrom, javaVMEnvSettingsFrom, tddServiceSettingsFrom,
// tddSessionOptionsFrom), included above; what a road needs of the page it
// runs for it asks of the context's ReturnHost, which the page implements.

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
// Records the client letter the service offered that was refused (the
// download's record; empty: none) in the same way.
void recordClientLetterRefusal(const QString& record);
