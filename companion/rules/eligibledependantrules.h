#pragma once

// When the amount for an eligible dependant (line 30400) may be claimed for
// a child whom the claimant lived with, as the agency sets it (canada.ca,
// "Line 30400 - Amount for an eligible dependant: Situations where you
// cannot claim the amount for an eligible dependant", 2024):
// - a child you had to make support payments for cannot be claimed for,
//   unless you and the other person(s) both had to pay support for the
//   child and agree that you make the claim, or you were separated from
//   your spouse or common-law partner for only part of the year and claim
//   no support paid to that spouse on line 22000;
// - a child two people could both claim for (shared custody) is claimed by
//   the one they agree on; if they cannot agree, neither claims. Two
//   children in shared custody let each parent claim one, by agreement;
//   each household still makes one claim only.
namespace taxrules {

enum class Answer { NotAnswered, Yes, No };

struct DependantClaimFacts
{
    bool sharedCustody = false;       // the child lived about equally with each parent
    Answer supportPaid = Answer::NotAnswered;       // you had to pay support for the child
    Answer otherPaidSupportToo = Answer::NotAnswered; // the other parent had to pay support as well
    Answer otherAgreed = Answer::NotAnswered;        // the other parent agreed that you claim
    bool separatedPartYearWithoutSupportDeduction = false;
};

enum class DependantClaimVerdict {
    Allowed,
    // Forbidden: support paid for the child, and no exception applies.
    ForbiddenSupportPaid,
    // Forbidden: the other parent did not agree to this claim.
    ForbiddenNotAgreed,
    // Allowed as things stand, but the claim rests on an agreement with
    // the other parent that is not answered yet.
    AgreementNotAnswered,
};

DependantClaimVerdict dependantClaimVerdict(const DependantClaimFacts& facts);

inline bool claimForbidden(DependantClaimVerdict verdict)
{
    return verdict == DependantClaimVerdict::ForbiddenSupportPaid
           || verdict == DependantClaimVerdict::ForbiddenNotAgreed;
}

} // namespace taxrules
