#include "workspace/featureenvironment.h"

#include "app/BasicEvent.h"
#include "app/mywaitcursor.h"
#include "app/tabwndapp.h"
#include "filing/ui/refilerestrictions.h"
#include "print/JavaEnvs.h"
#include "workspace/form_return.h"

#include <QFileInfo>

namespace {

// Accepted filings are recorded in the snapshot's filing log.
std::function<bool(const CString&, const CString&, const CString&, const CString&)>
filingLogWriter(const QString& logPath)
{
    return [logPath](const CString& name, const CString& result, const CString& confirmation, const CString& msg) {
        TabWndApp* app = TabWndApp::getMainApp();
        return app && app->writeSuccFilingLog(logPath, name, result, confirmation, msg) == 0;
    };
}

} // namespace

DireradRoadEnvironment direradRoadEnvironment(const FeatureContext& context, Form_Return* page)
{
    const FeatureSettings& settings = context.settings;
    DireradRoadEnvironment env;
    env.submission.exchange = filingExchangeSettingsFrom(settings);
    env.submission.filingLogPath = settings.filing.logPath;
    env.submission.writeFilingLog = filingLogWriter(settings.filing.logPath);
    env.appTitle = TabWndApp::s_appTitle;
    env.validateReturn = [page] { return page->ValidateTaxReturn(TabWndApp::s_appPurpose, false, false); };
    env.runFolder = settings.runFolder;
    env.noWarningMsg = settings.filing.noWarningMsg;
    env.findTaxpayer = [](const CString& sin, const CString& name) {
        TabWndApp* app = TabWndApp::getMainApp();
        return app ? CBasicEvent::findUserIDAndUpdateUser(app->m_dbManager.db(), sin, name, CString(), CString()) : 0;
    };
    env.saveHistoryEvent = [](int uid, int eventId, const CString& text) {
        TabWndApp* app = TabWndApp::getMainApp();
        return app && CBasicEvent::saveUniqueEvent(app->m_dbManager.db(), uid, eventId, text, false, false, true) > 0;
    };
    env.runLog = runLogLine;
    return env;
}

DireradSubmissionSettings efileSubmissionSettings(const FeatureContext& context, Form_Return* page)
{
    DireradSubmissionSettings settings = direradRoadEnvironment(context, page).submission;
    // Through the page's sender, so that tests can record the records.
    settings.sendFilingRecord = page->filingRecordSender();
    settings.efileNumber = context.settings.filing.efileNumber;
    settings.efilePassword = context.settings.filing.efilePassword;
    return settings;
}

FormFilingSettings formFilingSettings(const FeatureContext& context, Form_Return* page)
{
    FormFilingSettings settings;
    settings.exchange = filingExchangeSettingsFrom(context.settings);
    settings.edition = TabWndApp::s_appPurpose;
    settings.sendFilingRecord = page->filingRecordSender();
    // The maker's help pages (the T1013 error codes) live on its web host.
    settings.makerWebHost = context.settings.filing.makerWebHost;
    settings.filingLogPath = context.settings.filing.logPath;
    settings.writeFilingLog = filingLogWriter(context.settings.filing.logPath);
    return settings;
}

T1135RoadEnvironment t1135RoadEnvironment(const FeatureContext& context, Form_Return* page)
{
    T1135RoadEnvironment env;
    env.filing = formFilingSettings(context, page);
    env.validateT1135 = [page] { return page->ValidateTaxForm(TabWndApp::s_appPurpose, FORM_T1135, false, false); };
    return env;
}

ReFileEnvironment reFileEnvironment(Form_Return* page)
{
    ReFileEnvironment env;
    env.agreeToRestrictions = [page] { return agreeToReFileRestrictions(page); };
    env.returnFilePath = [page] {
        QString path;
        page->getFilepath(path);
        return path;
    };
    env.moveToFile = [page](const QString& path) {
        QFileInfo info(path);
        page->setFilepath(&info);
        MyWaitCursor wait;
        page->saveReturnFile(false);
    };
    return env;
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
