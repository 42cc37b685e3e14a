#include "print/javaenvsettings.h"

#include "model/featuresettings.h"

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
