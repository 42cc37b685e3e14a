#include "print/esign/quillorsettings.h"

#include "model/featuresettings.h"

QuillorSettings quillorSettingsFrom(const FeatureSettings& settings, const QString& appTitle)
{
    QuillorSettings quillor;
    quillor.appTitle = appTitle;
    quillor.server = settings.esign.server;
    quillor.email = settings.esign.email;
    quillor.password = settings.esign.password;
    quillor.filingReport = settings.esign.filingReport;
    return quillor;
}
