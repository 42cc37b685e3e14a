#include "workspace/featureenvironment.h"

#include "app/tabwndapp.h"
#include "print/JavaEnvs.h"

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

void recordClientLetterRefusal(const QString& record)
{
    if (TabWndApp* app = TabWndApp::getMainApp())
        app->recordClientLetterRefusal(record);
}
