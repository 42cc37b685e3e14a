#pragma once

#include "companion/forms/ctaxdata_form.h"

// Schedule 7: RRSP, PRPP and SPP unused contributions, transfers, and HBP or
// LLP activities.
// Every amount typed here but the deduction limit is contributed, repaid,
// transferred or owed, never below zero.
class TaxData_Sch7 : public CTaxData_Form
{
    Q_OBJECT
public:
    TaxData_Sch7() : CTaxData_Form(FROM_FORM, FORM_SCH7) {}

    CFloatField UnusedRRSPContributions{this, 1, "UnusedRRSPContributions", "", "Unused RRSP, PRPP and SPP contributions from last year", fld::NeverNegative()};
    // The one typed box that may be below zero: a past service pension
    // adjustment the agency certifies can leave the limit negative (down to
    // -8,000); the deduction then counts none.
    CFloatField RRSPDeductionLimit{this, 2, "RRSPDeductionLimit", "", "RRSP deduction limit for the year"};
    CFloatField OwnPriorYearContributions{this, 3, "OwnPriorYearContributions", "", "Your contributions, March 1 to December 31, 2024", fld::NeverNegative()};
    CFloatField SpousalPriorYearContributions{this, 4, "SpousalPriorYearContributions", "", "Spousal contributions, March 1 to December 31, 2024", fld::NeverNegative()};
    CFloatField OwnCurrentYearContributions{this, 5, "OwnCurrentYearContributions", "", "Your contributions, January 1 to March 3, 2025", fld::NeverNegative()};
    CFloatField SpousalCurrentYearContributions{this, 6, "SpousalCurrentYearContributions", "", "Spousal contributions, January 1 to March 3, 2025", fld::NeverNegative()};
    CFloatField PrppCurrentYear{this, 7, "PrppCurrentYear", "", "PRPP employee contributions, current year", fld::ReadOnly()};
    CFloatField PrppPriorYear{this, 8, "PrppPriorYear", "", "PRPP employee contributions, prior year", fld::ReadOnly()};
    CFloatField Input{this, 9, "Input", "", "Earned income for the limit", fld::ReadOnly()};
    CFloatField line24500Repayments{this, 24500, "line24500Repayments", "24500", "Total contributions", fld::Computed()};
    CFloatField line24600HbpRepayment{this, 24600, "line24600HbpRepayment", "24600", "Repayment under the Home Buyers' Plan", fld::NeverNegative()};
    CFloatField line24620LlpRepayment{this, 24620, "line24620LlpRepayment", "24620", "Repayment under the Lifelong Learning Plan", fld::NeverNegative()};
    CFloatField line24640TransferIn{this, 24640, "line24640TransferIn", "24640", "Transfers", fld::NeverNegative()};
    CFloatField Limit{this, 10, "Limit", "", "Deduction limit available", fld::Computed()};
    CFloatField Result{this, 20800, "Result", "20800", "RRSP deduction", fld::Computed()};
    CFloatField UnusedCarryForward{this, 11, "UnusedCarryForward", "", "Unused contributions available next year", fld::Computed()};
    // What was still owed to the plans when 2024 began (the 2023 notice of
    // assessment gives it): the balance carried to 2025 starts from it.
    CFloatField HbpBalanceAtStart{this, 12, "HbpBalanceAtStart", "", "Home Buyers' Plan balance at the end of 2023", fld::NeverNegative()};
    CFloatField LlpBalanceAtStart{this, 13, "LlpBalanceAtStart", "", "Lifelong Learning Plan balance at the end of 2023", fld::NeverNegative()};

    int Calculate01() override;
    // Under the limit box: the contributions deduct nothing when it is nil.
    QString boxNote(const CField& field) const override;
};
