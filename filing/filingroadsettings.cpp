#include "filing/filingroadsettings.h"

#include "filing/filingexchangesettings.h"

DireradRoadEnvironment direradRoadEnvironment(const FeatureContext& context)
{
    const FeatureSettings& settings = context.settings;
    DireradRoadEnvironment env;
    env.submission.exchange = filingExchangeSettingsFrom(settings);
    env.submission.filingLogPath = settings.filing.logPath;
    env.submission.host = context.returnHost;
    env.submission.fixedTime = context.fixedTime;
    env.appTitle = settings.appTitle;
    env.runFolder = settings.runFolder;
    env.noWarningMsg = settings.filing.noWarningMsg;
    return env;
}

DireradSubmissionSettings efileSubmissionSettings(const FeatureContext& context)
{
    DireradSubmissionSettings settings = direradRoadEnvironment(context).submission;
    settings.efileNumber = context.settings.filing.efileNumber;
    settings.efilePassword = context.settings.filing.efilePassword;
    return settings;
}

FormFilingSettings formFilingSettings(const FeatureContext& context)
{
    FormFilingSettings settings;
    settings.exchange = filingExchangeSettingsFrom(context.settings);
    settings.edition = context.edition;
    settings.host = context.returnHost;
    settings.fixedTime = context.fixedTime;
    // The maker's help pages (the T1013 error codes) live on its web host.
    settings.makerWebHost = context.settings.filing.makerWebHost;
    settings.filingLogPath = context.settings.filing.logPath;
    return settings;
}

T1135RoadEnvironment t1135RoadEnvironment(const FeatureContext& context)
{
    T1135RoadEnvironment env;
    env.filing = formFilingSettings(context);
    return env;
}
