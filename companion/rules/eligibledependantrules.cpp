#include "companion/rules/eligibledependantrules.h"

namespace taxrules {

DependantClaimVerdict dependantClaimVerdict(const DependantClaimFacts& f)
{
    // An agreement is needed when the other parent could claim the same
    // child: shared custody, or support that both had to pay.
    const bool bothPaidSupport = f.supportPaid == Answer::Yes && f.otherPaidSupportToo == Answer::Yes;
    if (f.supportPaid == Answer::Yes && !bothPaidSupport && !f.separatedPartYearWithoutSupportDeduction)
        return DependantClaimVerdict::ForbiddenSupportPaid;
    const bool agreementNeeded =
        f.sharedCustody || (bothPaidSupport && !f.separatedPartYearWithoutSupportDeduction);
    if (!agreementNeeded)
        return DependantClaimVerdict::Allowed;
    switch (f.otherAgreed) {
    case Answer::Yes:
        return DependantClaimVerdict::Allowed;
    case Answer::No:
        return DependantClaimVerdict::ForbiddenNotAgreed;
    case Answer::NotAnswered:
        break;
    }
    // Both paying support and no agreement said: the exception is not made
    // out, so the support rule stands.
    return bothPaidSupport ? DependantClaimVerdict::ForbiddenSupportPaid : DependantClaimVerdict::AgreementNotAnswered;
}

} // namespace taxrules
