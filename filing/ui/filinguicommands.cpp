#include "filing/ui/filinguicommands.h"

#include "companion/core/folders.h"
#include "filing/filingroadsettings.h"
#include "filing/refilesetup.h"
#include "filing/ui/direradroadwidgets.h"
#include "filing/ui/formfilingwidgets.h"
#include "filing/ui/refilerestrictions.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// The filing logs and the result file live in the run folder: a filing that
// could not write them must not start.
bool runFolderReady(const FeatureContext& context)
{
    if (makeFolderExists(context.settings.runFolder))
        return true;
    context.tellInformation(
        QCoreApplication::translate("MainWindow",
                                    "DirErad/EFile cannot be created and saved into the folder, please check firewall "
                                    "and anti-virus software settings to unblock voDarevivo."),
        context.dialogParent);
    return false;
}

// A road that files through the run folder, on the open return's page: its
// windows and messages stand over the page.
using Road = void (*)(const FeatureContext& context);

std::function<void(FeatureContext&)> filing(Road road)
{
    return [road](FeatureContext& context) {
        if (!context.returnHost)
            return;
        FeatureContext onPage = context;
        if (auto* page = qobject_cast<QWidget*>(context.host))
            onPage.dialogParent = page;
        if (runFolderReady(onPage))
            road(onPage);
    };
}

} // namespace

void fileReturnOnline(const FeatureContext& context, const DireradRoadEnvironment& environment)
{
    DireradRoadWidgets windows;
    DireradRoad(context, environment, windows).run();
}

int fileT1135Online(const FeatureContext& context, const T1135RoadEnvironment& environment)
{
    FormFilingWidgets windows;
    return T1135Road(context, environment, windows).run();
}

void setReturnForReFile(const FeatureContext& context)
{
    ReFileRestrictionsDialog questions;
    ReFileSetup(context).prepare(questions);
}

FeatureCommands filingUiCommands()
{
    using namespace MenuRules;
    return {
        {"actionSet_Return_for_ReFile", "menuvoDarevivo", "Set Return for ReFile", "", withReturn, always, true, true,
         filing(setReturnForReFile)},
        {"actionInternetFiling", "menuFiling_Print", "DirErad to CRA", "", withReturn, always, true, false,
         filing([](const FeatureContext& context) { fileReturnOnline(context, direradRoadEnvironment(context)); })},
        {"actionFile_T1135_Online", "menuFiling_Print", "File T1135 Online", "", withReturn, always, true, false,
         filing([](const FeatureContext& context) { fileT1135Online(context, t1135RoadEnvironment(context)); })},
    };
}
