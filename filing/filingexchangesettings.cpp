#include "filing/filingexchangesettings.h"

#include "model/featuresettings.h"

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
