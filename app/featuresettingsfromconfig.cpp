#include "app/featuresettingsfromconfig.h"

#include "app/settingstable.h"
#include "app/t1appconfig.h"

// What a feature reads as it is kept is copied by the settings list (each
// row names its snapshot member); below are only the values made from
// others: the run folder's files, the checked numbers, the endpoint table
// and the folders the configuration derives rather than reads.

namespace {

void deriveFiling(FeatureSettings::Filing& f, const CT1AppConfig& c, const QString& runFolder)
{
    // The same names as TabWndApp::getFilingLogFilePath: the result file of
    // a test run is kept apart from the real one.
    if (!runFolder.isEmpty()) {
        f.logPath = runFolder + QStringLiteral("/netfilelog.txt");
        f.resultFilePath = runFolder + QStringLiteral("/netfileresult") +
                           (c.MODEDEBUG ? QStringLiteral(".ws") : QStringLiteral(".txt"));
    }
}

void deriveAgencyData(FeatureSettings::AgencyData& a, const CT1AppConfig& c)
{
    using E = CT1AppConfig;
    a.afrKey = c.tddService(E::TDDWEBSERVICE_AFR_SPKEY_DIRERAD);
    a.afrMacKey = c.tddService(E::TDDWEBSERVICE_AFR_SPKEY_DIRERAD_MAC);
    a.noaKey = c.tddService(E::TDDWEBSERVICE_NOA_SPKEY_DIRERAD);
    a.noaMacKey = c.tddService(E::TDDWEBSERVICE_NOA_SPKEY_DIRERAD_MAC);
    a.serviceHost = c.tddService(E::TDDWEBSERVICE_HOST);
    a.dataDeliveryPath = c.tddService(E::TDDWEBSERVICE_URLPATH_DATADELIVERY_1);
    a.tddServicePath = c.tddService(E::TDDWEBSERVICE_URLPATH_TDD_2);
    a.noaServicePath = c.tddService(E::TDDWEBSERVICE_URLPATH_NOA_2);
    a.loginHost = c.tddService(E::TDDWEBSERVER_HOST);
    a.loginPath = c.tddService(E::TDDWEBSERVER_URLPATH_AUTH);
    a.craJsUrl = c.tddService(E::TDDWEBSERVER_URLPATH_CRAJS);
    a.timeoutSeconds = c.soapTimeoutSec();
    a.callbackPortOverride = c.tddCallbackPortOverride();
    a.loginWaitSeconds = c.tddLoginWaitSeconds();
}

} // namespace

FeatureSettings featureSettingsFromConfig(const CT1AppConfig& c, const QString& runFolder)
{
    FeatureSettings s;
    Settings::copyIntoSnapshot(c, s);
    s.runFolder = runFolder;
    s.noticeFolder = c.m_strNOAPath;
    s.resourceFolder = c.m_strResourcePath;
    s.print.tellSelection = c.MODEDEBUG && c.EnableGenPrint;
    deriveFiling(s.filing, c, runFolder);
    deriveAgencyData(s.agencyData, c);
    return s;
}
