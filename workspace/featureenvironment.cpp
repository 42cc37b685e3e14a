#include "workspace/featureenvironment.h"

#include "agencydata/ui/tddurlopener.h"
#include "app/tabwndapp.h"
#include "print/JavaEnvs.h"

#include <QDir>

namespace {

const char* const kClientLetterVersionKey = "CustomizedClientLetter_Ver";

} // namespace

FilingExchangeSettings filingExchangeSettingsFrom(const FeatureSettings& settings)
{
    FilingExchangeSettings exchange;
    exchange.direradHost = settings.filing.direradHost;
    exchange.efileHost = settings.filing.efileHost;
    exchange.t1013Host = settings.filing.t1013Host;
    exchange.testMode = settings.testMode;
    exchange.resultFilePath = settings.filing.resultFilePath;
    return exchange;
}

QuillorSettings quillorSettingsFrom(const FeatureSettings& settings)
{
    QuillorSettings quillor;
    quillor.appTitle = TabWndApp::s_appTitle;
    quillor.server = settings.esign.server;
    quillor.email = settings.esign.email;
    quillor.password = settings.esign.password;
    quillor.filingReport = settings.esign.filingReport;
    return quillor;
}

JavaVMEnvSettings javaVMEnvSettingsFrom(const FeatureSettings& settings)
{
    JavaVMEnvSettings bridge;
    bridge.classPath = settings.print.classPath;
    bridge.pdfPath = settings.print.templateFolder;
    bridge.xmlPath = settings.print.layoutFolder;
    bridge.jvmPath = settings.print.jvmPath;
    bridge.printHeader = settings.print.printHeader;
    bridge.retPdfPath = settings.pdfFolder;
    return bridge;
}

TddServiceSettings tddServiceSettingsFrom(const FeatureSettings& settings)
{
    const FeatureSettings::AgencyData& a = settings.agencyData;
    TddServiceSettings s;
    s.softwareCode = a.softwareCode;
    s.afrKey = a.afrKey;
    s.afrMacKey = a.afrMacKey;
    s.noaKey = a.noaKey;
    s.noaMacKey = a.noaMacKey;
    s.serviceHost = a.serviceHost;
    s.dataDeliveryPath = a.dataDeliveryPath;
    s.tddServicePath = a.tddServicePath;
    s.noaServicePath = a.noaServicePath;
    s.loginHost = a.loginHost;
    s.loginPath = a.loginPath;
    s.modeDebug = settings.testMode;
    s.fullLog = a.fullLog;
    s.timeoutMs = a.timeoutSeconds * 1000;
    s.noaRenderHost = a.noaRenderHost;
    s.noaPageFolder = settings.noticeFolder;
    if (!settings.runFolder.isEmpty()) {
        const QDir run(settings.runFolder);
        s.requestLogPath = QDir::toNativeSeparators(run.filePath(QStringLiteral("tddlog.txt")));
        s.sessionLogPath = QDir::toNativeSeparators(run.filePath(QStringLiteral("tddlog2.txt")));
    }
    return s;
}

TddSessionOptions tddSessionOptionsFrom(const FeatureSettings& settings, int appPurpose)
{
    const FeatureSettings::AgencyData& a = settings.agencyData;
    TddSessionOptions o;
    o.service = tddServiceSettingsFrom(settings);
    o.callbackPort = a.callbackPortOverride ? a.callbackPortOverride : tddCallbackPort(appPurpose);
    o.loginWaitSeconds = a.loginWaitSeconds;
    o.dataFile = a.dataFile;
    o.craJsUrl = a.craJsUrl;
    o.opener = tddDesktopLinkOpener();
    return o;
}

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
    return quillorSettingsFrom(currentFeatureSettings());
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
    TabWndApp* app = TabWndApp::getMainApp();
    if (!app)
        return;
    app->m_config.CustomizedClientLetter_Ver = version;
    app->m_dbManager.saveParameter(kClientLetterVersionKey, version);
    app->refreshFeatureSettings();
}
