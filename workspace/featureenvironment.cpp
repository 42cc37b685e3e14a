#include "workspace/featureenvironment.h"

#include "app/tabwndapp.h"
#include "print/JavaEnvs.h"

DireradRoadEnvironment direradRoadEnvironment(const FeatureContext& context)
{
    const FeatureSettings& settings = context.settings;
    DireradRoadEnvironment env;
    env.submission.exchange = filingExchangeSettingsFrom(settings);
    env.submission.filingLogPath = settings.filing.logPath;
    env.submission.host = context.returnHost;
    env.submission.fixedTime = context.fixedTime;
    env.appTitle = TabWndApp::s_appTitle;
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
    settings.edition = TabWndApp::s_appPurpose;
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

FilingRoadSettings filingRoadSettings(const FeatureContext& context)
{
    return FilingRoadSettings{direradRoadEnvironment(context), t1135RoadEnvironment(context)};
}

const FeatureSettings& currentFeatureSettings()
{
    static const FeatureSettings none;
    const TabWndApp* app = TabWndApp::getMainApp();
    return app ? app->featureSettings() : none;
}

QuillorSettings currentQuillorSettings()
{
    return quillorSettingsFrom(currentFeatureSettings(), TabWndApp::s_appTitle);
}

void installJavaVMEnv()
{
    JavaVMEnv* bridge = JavaVMEnv::getInstance();
    bridge->setSettingsSource([] {
        return TabWndApp::getMainApp() ? javaVMEnvSettingsFrom(currentFeatureSettings()) : JavaVMEnvSettings();
    });
    bridge->setRunLog([](const char* line) {
        if (TabWndApp* app = TabWndApp::getMainApp())
            app->WriteRunLogFile(line);
    });
}

void runLogLine(const QString& line)
{
    if (TabWndApp* app = TabWndApp::getMainApp())
        app->WriteRunLogFile(line.toUtf8().constData());
}

void recordClientLetterVersion(int version)
{
    if (TabWndApp* app = TabWndApp::getMainApp())
        app->recordClientLetterVersion(version);
}
