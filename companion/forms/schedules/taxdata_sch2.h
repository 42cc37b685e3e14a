#pragma once

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fieldchoices.h"

// Schedule 2: federal amounts transferred from a spouse or common-law partner.
class TaxData_Sch2 : public CTaxData_Form
{
    Q_OBJECT
public:
    TaxData_Sch2() : CTaxData_Form(FROM_FORM, FORM_SCH2) {}

    // Worked out from the spouse's age and net income on every calculation:
    // a typed figure would be put back at once, so the box takes none.
    CFloatField SpouseAgeAmount{this, 35200, "SpouseAgeAmount", "35200", "Spouse's age amount", fld::Computed()};
    CFloatField SpouseCaregiverChildren{this, 35300, "SpouseCaregiverChildren", "35300", "Spouse's Canada caregiver amount for infirm children under 18"};
    CFloatField SpousePensionAmount{this, 35500, "SpousePensionAmount", "35500", "Spouse's pension income amount"};
    CFloatField SpouseDisabilityAmount{this, 35700, "SpouseDisabilityAmount", "35700", "Spouse's disability amount"};
    CFloatField SpouseTuitionTransfer{this, 36000, "SpouseTuitionTransfer", "36000", "Tuition amount designated by your spouse"};
    // What the transfer works with, put in on every calculation
    // (Calculate01): the spouse's age and pension amounts together, and the
    // caregiver amount for infirm children.
    CFloatField TransferAmount1{this, 1, "TransferAmount1", "", "Transferable amount from spouse", fld::ReadOnly()};
    CFloatField TransferAmount2{this, 2, "TransferAmount2", "", "Caregiver amount for infirm children from spouse (code 367)", fld::ReadOnly()};
    // The T1's, or the spouse's own return's in a couple: typed there.
    CFloatField FurtherAmount1{this, 3, "FurtherAmount1", "", "Spouse's net income", fld::ReadOnly()};
    CFloatField FurtherAmount2{this, 4, "FurtherAmount2", "", "Spouse's taxable income", fld::ReadOnly()};
    CFloatField FurtherAmount3{this, 5, "FurtherAmount3", "", "Spouse's credits used"};
    // The rows below are the calculation's own (the spouse's age and the
    // right to claim from the return's answers, the days from the return's
    // dates, the spouse amount from the federal brackets) or kept as files
    // hold them: a figure typed in any of them would be put back or do
    // nothing, so none takes typing.
    CFloatField FurtherAmount4{this, 6, "FurtherAmount4", "", "Spouse's dividend transfer", fld::ReadOnly()};
    CFloatField SpouseAmount{this, 7, "SpouseAmount", "", "Spouse amount from the federal brackets", fld::ReadOnly()};
    CFloatField WorkingValue{this, 8, "WorkingValue", "", "Spouse's credits before transfer", fld::ReadOnly()};
    CIntField SpouseAge65Flag{this, 9, "SpouseAge65Flag", "", "Spouse 65 or older", fld::Choices(choices::kYesNoFlag).readOnly()};
    CIntField SpouseAge18Flag{this, 10, "SpouseAge18Flag", "", "Spouse 18 or older", fld::Choices(choices::kYesNoFlag).readOnly()};
    CIntField CanClaimFlag{this, 11, "CanClaimFlag", "", "Transfer allowed", fld::Choices(choices::kYesNoFlag).readOnly()};
    // Kept as files have it, but no question on the page: the spouse's age
    // amount transfers as far as the spouse does not need it, whatever it
    // holds, and a "No" beside the amount transferred reads as a refusal.
    CIntField ClaimIndicator{this, 12, "ClaimIndicator", "", "Claim the spouse's age amount", fld::Choices(choices::kYesNoFlag).hidden()};
    CFloatField DaysInYear{this, 13, "DaysInYear", "", "Days in the year", fld::Count().readOnly()};
    CFloatField DaysInCanada{this, 14, "DaysInCanada", "", "Days in Canada", fld::Count().readOnly()};
    CFloatField line36100AdjustedAmount{this, 36100, "line36100AdjustedAmount", "36100", "Spouse's adjusted taxable income"};
    CFloatField line32600Total{this, 32600, "line32600Total", "32600", "Amounts transferred from your spouse", fld::Computed()};

    int Calculate01() override;
};
