#include "agencydata/tddservicesettings.h"

#include "agencydata/threadtddsession.h"
#include "model/featuresettings.h"

#include <QDir>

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
    // Without a run folder there is nowhere to log to.
    if (!settings.runFolder.isEmpty()) {
        const QDir run(settings.runFolder);
        s.requestLogPath = QDir::toNativeSeparators(run.filePath(QStringLiteral("tddlog.txt")));
        s.sessionLogPath = QDir::toNativeSeparators(run.filePath(QStringLiteral("tddlog2.txt")));
    }
    return s;
}

TddSessionOptions tddSessionOptionsFrom(const FeatureSettings& settings, int edition,
                                        std::function<bool(const QUrl&)> opener)
{
    const FeatureSettings::AgencyData& a = settings.agencyData;
    TddSessionOptions o;
    o.service = tddServiceSettingsFrom(settings);
    o.callbackPort = a.callbackPortOverride ? a.callbackPortOverride : tddCallbackPort(edition);
    o.loginWaitSeconds = a.loginWaitSeconds;
    o.dataFile = a.dataFile;
    o.craJsUrl = a.craJsUrl;
    o.opener = std::move(opener);
    return o;
}
