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

// A claim the agency's rules on support payments and shared custody forbid
// counts for nothing (Schedule 5 claims no amount for it); the check names
// it and says which answer forbids it, and asks for the answer a claim for
// a child in shared custody rests on.
void checkEligibleDependantRules(PersonCheckContext& c)
{
    const auto* sch5 = c.form<TaxData_Sch5>(FORM_SCH5);
    if (!sch5 || !sch5->ClaimEligibleDependant.m_value || sch5->HasSpouse.m_value)
        return;
    QString name = QString(sch5->DependantName.m_value).simplified();
    if (name.isEmpty())
        name = QStringLiteral("the eligible dependant");
    QString text;
    switch (sch5->dependantClaimVerdict()) {
    case taxrules::DependantClaimVerdict::Allowed:
        return;
    case taxrules::DependantClaimVerdict::ForbiddenSupportPaid:
        text = QStringLiteral(
                   "Schedule 5, line 30400: the amount for an eligible dependant cannot be claimed for %1, for whom "
                   "you had to make support payments (unless you and the other parent both had to pay support and "
                   "agree that you claim, or you were separated for only part of the year and claim no support on "
                   "line 22000). No amount is claimed: answer No to \"Claim the amount for an eligible dependant\" "
                   "on Schedule 5, or correct the support answers there.")
                   .arg(name);
        break;
    case taxrules::DependantClaimVerdict::ForbiddenNotAgreed:
        text = QStringLiteral(
                   "Schedule 5, line 30400: the amount for an eligible dependant cannot be claimed for %1: the other "
                   "parent, who could claim for %1 as well, did not agree that you claim, and then neither of you "
                   "may. No amount is claimed: answer No to \"Claim the amount for an eligible dependant\" on "
                   "Schedule 5, or answer Yes to \"The other parent agreed that you claim this dependant\" once you "
                   "agree (in shared custody of two children, each parent may claim one).")
                   .arg(name);
        break;
    case taxrules::DependantClaimVerdict::AgreementNotAnswered:
        text = QStringLiteral(
                   "Schedule 5, line 30400: %1 lived in shared custody, so the other parent may claim the amount for "
                   "an eligible dependant for %1 as well, and only the one you agree on may claim it. Answer \"The "
                   "other parent agreed that you claim this dependant\" on Schedule 5.")
                   .arg(name);
        break;
    }
    c.add(text.toUtf8().constData());
}

} // namespace validation
