#include "filing/filingservice.h"

#include "filing/direradroad.h"
#include "filing/refilesetup.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("FilingService", text);
}

} // namespace

void FilingService::useDireradRoad(const DireradRoadEnvironment* environment, DireradRoadDialogs* dialogs)
{
    m_direradEnvironment = environment;
    m_direradDialogs = dialogs;
}

void FilingService::createElectronicFile()
{
    if (!m_direradEnvironment || !m_direradDialogs) {
        m_context.tellNotAvailable(tr("Filing a return online"));
        return;
    }
    DireradRoad(m_context, *m_direradEnvironment, *m_direradDialogs).run();
}

void FilingService::unsetReFile()
{
    ReFileSetup(m_context).unset();
}

bool FilingService::isEligibleForReFile()
{
    return ReFileSetup(m_context).isEligible();
}
