// The amount for an eligible dependant (line 30400) is for a dependant who
// lived with the claimant in a home the claimant maintained (canada.ca,
// "Line 30400 - Amount for an eligible dependant"): a claim for an entry of
// the dependant table whose "Months lived with you" is 0 is named, with the
// page and the box that say so.
#include "model/validation_checks.h"

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/schedules/taxdata_sch5.h"

#include <QString>

namespace validation {

namespace {

QString foldedName(const QString& name) { return name.simplified().toCaseFolded(); }

} // namespace

void checkEligibleDependantLivedWith(PersonCheckContext& c)
{
    const auto* sch5 = c.form<TaxData_Sch5>(FORM_SCH5);
    const DependantInfoStruct* dependants = c.person.m_pDependants;
    if (!sch5 || !dependants || !sch5->ClaimEligibleDependant.m_value ||
        !positive(c.t1.line30400EligibleDependant.m_value))
        return;
    const QString claimed = foldedName(QString(sch5->DependantName.m_value));
    if (claimed.isEmpty())
        return;
    for (int d = 0; d < dependants->GetCount(); ++d) {
        const DependantInfo* who = dependants->GetAt(d);
        if (!who || !who->isUsed())
            continue;
        const QString name = QString(who->firstName + CString(" ") + who->lastName).simplified();
        if (foldedName(name) != claimed || who->count >= 1.0)
            continue;
        const QString text =
            QStringLiteral("Schedule 5, line 30400: the amount for an eligible dependant is claimed for %1, whose "
                           "\"Months lived with you\" on the Dependants page is 0. The dependant must have lived "
                           "with you in a home you maintained: enter the months %1 lived with you, or answer No "
                           "to \"Claim the amount for an eligible dependant\" on Schedule 5.")
                .arg(name);
        c.add(text.toUtf8().constData());
        return;
    }
}

} // namespace validation
