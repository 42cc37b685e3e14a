#pragma once

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fieldchoices.h"
#include "companion/rules/eligibledependantrules.h"

struct DependantInfo;

// Schedule 5: amounts for a spouse or common-law partner and dependants.
class TaxData_Sch5 : public CTaxData_Form
{
    Q_OBJECT
public:
    TaxData_Sch5() : CTaxData_Form(FROM_FORM, FORM_SCH5) {}

    // Kept in step with the return's copy of it; no credit is worked out
    // from it, so the page shows it and takes no entry.
    CFloatField FirstAmount{this, 1, "FirstAmount", "", "Amount kept on the return for this schedule (not used in the calculation)", fld::ReadOnly()};
    CIntField ClaimSpouseAmount{this, 2, "ClaimSpouseAmount", "", "Claim the spouse amount", fld::Choices(choices::kYesNoFlag)};
    CIntField ClaimEligibleDependant{this, 3, "ClaimEligibleDependant", "", "Claim the amount for an eligible dependant", fld::Choices(choices::kYesNoFlag)};
    CStringField DependantName{this, 4, "DependantName", "", "Eligible dependant's name"};
    CDateField DependantBirthDate{this, 5, "DependantBirthDate", "", "Eligible dependant's date of birth"};
    CFloatField DependantNetIncome{this, 6, "DependantNetIncome", "", "Eligible dependant's net income"};
    CStringField line55295DependantSIN{this, 55295, "line55295DependantSIN", "55295", "Eligible dependant's social insurance number"};
    CFloatField DependantCount{this, 7, "DependantCount", "", "Dependants claimed", fld::Count()};
    CFloatField DaysInCanada{this, 8, "DaysInCanada", "", "Days in Canada", fld::Count().readOnly()};
    CFloatField ProrationDays{this, 9, "ProrationDays", "", "Days used for proration", fld::Count().readOnly()};
    CFloatField BankruptDays{this, 10, "BankruptDays", "", "Days before bankruptcy", fld::Hidden().count()};
    CFloatField DaysInYear{this, 11, "DaysInYear", "", "Days in the year", fld::Count().readOnly()};
    CFloatField NetIncome{this, 12, "NetIncome", "23600", "Your net income", fld::ReadOnly()};
    CIntField MaritalChange{this, 13, "MaritalChange", "", "Marital status changed", fld::Choices(choices::kYesNoFlag)};
    CFloatField MirroredAmount{this, 14, "MirroredAmount", "", "Amount handed back by the return", fld::Hidden()};
    CIntField HasSpouse{this, 15, "HasSpouse", "", "Has a spouse", fld::Hidden()};
    CIntField CanClaimSpouse{this, 16, "CanClaimSpouse", "", "Spouse amount may be claimed", fld::Choices(choices::kYesNoFlag)};
    CFloatField SpouseNetIncome{this, 17, "SpouseNetIncome", "", "Spouse's net income for the credit", fld::ReadOnly()};
    // The box at the top of the schedule: a person who had a spouse may
    // still claim line 30400 after living apart because of a breakdown of
    // the relationship.
    CIntField LivedApartBox{this, 18, "LivedApartBox", "", "Lived apart from the spouse because of a breakdown of the relationship", fld::Choices(choices::kYesNoFlag)};
    CIntField SpouseInfirm{this, 20, "SpouseInfirm", "", "Spouse dependent on you because of an impairment", fld::Choices(choices::kYesNoFlag)};
    CIntField DependantInfirm{this, 21, "DependantInfirm", "", "Eligible dependant dependent on you because of an impairment", fld::Choices(choices::kYesNoFlag)};
    // Who answered the claim for an eligible dependant: nobody yet, the
    // return itself from the dependant table, or the user (a Yes typed
    // before the return made its claim, or a No given to that claim). The
    // claim's own values are 0 for both "Not answered" and "No", so this is
    // what tells them apart.
    enum DependantClaimSource { kClaimUnanswered = 0, kClaimFromTable = 1, kClaimByUser = 2 };
    CIntField DependantClaimBy{this, 22, "DependantClaimBy", "", "Eligible dependant claim answered by", fld::Hidden()};
    // The "Months lived with you" the Dependants page gives the dependant the
    // return claims for by itself (-1: no claim from the table).
    CFloatField DependantMonths{this, 28, "DependantMonths", "", "Months the claimed dependant lived with you", fld::Hidden().count().start(-1)};
    // What decides whether the eligible dependant may be claimed for at all
    // (companion/rules/eligibledependantrules.h): the Dependants page's
    // shared custody of the child, and the support and agreement answers
    // asked here.
    CIntField DependantSharedCustody{this, 23, "DependantSharedCustody", "", "Eligible dependant lived in shared custody (from the Dependants page)", fld::ReadOnly().choices(choices::kYesNoFlag)};
    CIntField SupportPaidForDependant{this, 24, "SupportPaidForDependant", "", "You had to make support payments for this dependant", fld::Question()};
    CIntField OtherParentPaidSupport{this, 25, "OtherParentPaidSupport", "", "The other parent also had to make support payments for this dependant", fld::Question()};
    CIntField OtherParentAgreed{this, 26, "OtherParentAgreed", "", "The other parent agreed that you claim this dependant (shared custody, or support paid by both)", fld::Question()};
    CIntField SupportDeducted{this, 27, "SupportDeducted", "", "Support payments deducted on line 22000", fld::Hidden()};
    CFloatField CaregiverSpouseResult{this, 30425, "CaregiverSpouseResult", "30425", "Canada caregiver amount for spouse or eligible dependant 18 or older", fld::Computed()};
    CFloatField SpouseAmountResult{this, 30300, "SpouseAmountResult", "30300", "Spouse or common-law partner amount", fld::Computed()};
    CFloatField EligibleDependantResult{this, 30400, "EligibleDependantResult", "30400", "Amount for an eligible dependant", fld::Computed()};
    CFloatField CaregiverResult{this, 30450, "CaregiverResult", "30450", "Canada caregiver amount for other infirm dependants", fld::Computed()};

    // The claim for an eligible dependant that the return makes by itself:
    // dependant is the entry of the dependant table to claim for, or null
    // when the return should claim no one. A claim the return made follows
    // the table (the entry's name, birth date, net income, S.I.N. and
    // impairment) and goes when the entry no longer qualifies; an answer
    // the user gave, Yes or No, stays as it is with what was typed beside it.
    void takeDependantFromTable(const DependantInfo* dependant);
    // The shared custody of the dependant claimed for, from the table's
    // entry (null: none); a claim the user made is matched by name.
    void takeSharedCustodyFrom(const DependantInfo* dependant);
    // The user answered the claim (Yes before the return claimed, or No to
    // the return's claim).
    bool dependantClaimAnsweredByUser() const { return DependantClaimBy.m_value == kClaimByUser; }

    // The agency's rules on support payments and shared custody applied to
    // the claim for an eligible dependant as answered on this schedule.
    taxrules::DependantClaimVerdict dependantClaimVerdict() const;

    int Calculate01() override;
    // Beside a claim the return made for a dependant whose months lived with
    // the claimant the Dependants page does not give: where the claim comes
    // from and what it needs.
    QString boxNote(const CField& field) const override;
};
