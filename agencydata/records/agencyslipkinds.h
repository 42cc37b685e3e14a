#pragma once

#include "agencydata/records/rowlist.h"
#include "agencydata/records/slipkindparts.h"
#include "agencydata/records/taxslipkinds.h"

#include <cstddef>
#include <memory>

// The agency's slip kinds as one table: a row says everything the program
// knows of a kind, from its element in the Auto-fill record to its tick on
// the options page. The slip factory, the options' gate (DataAFR::tickFor)
// and the options page all read the same rows, so a new kind is one row.
//
// A kind is declared by its row (DeclaredTaxSlip): its box rows label,
// read and copy its boxes; its parts (slipkindparts.h) say which texts its
// reading keeps as members, the lines of its block in the report, what else
// its copy writes and how, and name a function for the one thing a table
// cannot say (the notes a copy leaves for the user). A kind whose reading or
// copy even that cannot say (the T2202's sessions) keeps its class's code.

// One box of a declared kind.
struct SlipBoxRow
{
    const char* key;         // the box number, as the agency sends it
    const char* label;       // shown as "Box <key> - <label>"
    const char* xmlName;     // an element name ending that carries the box
                             // without a box number; null: by number only
    const char* targetField; // the field of the return's slip object the
                             // amount is copied into; null: shown only
};

// A tick of the options page: its text and its place in the page's grid.
struct OptionPlace
{
    const char* text;
    int row;
    int column;
    int span;
};

struct AgencySlipKind;
using MakeTaxSlip = std::unique_ptr<TaxSlip> (*)(const AgencySlipKind&);

struct AgencySlipKind
{
    const char* element;     // the child of the Slips element, without prefix
    int kind;                // the slip type, as the record and return number it
    const char* optionField; // the DataAFR field ticking it; null: no tick
    OptionPlace option;      // where that tick stands on the options page
    MakeTaxSlip make;        // a new, empty slip of the kind
    RowList<SlipBoxRow> boxes; // its labelled boxes, and where each is copied
    // What a declared kind keeps, reports and copies beyond its boxes;
    // null for a kind of boxes alone or one with code of its own.
    const DeclaredSlipParts* parts = nullptr;
};

using AgencySlipKindTable = RowList<AgencySlipKind>;

// A kind named by its class (declared or with code of its own).
template <class Slip>
std::unique_ptr<TaxSlip> makeNamedSlip(const AgencySlipKind&)
{
    return std::make_unique<Slip>();
}

// A kind declared by its row alone, without a class (agencydata/declaredtaxslip.cpp).
std::unique_ptr<TaxSlip> makeDeclaredSlip(const AgencySlipKind& kind);

// The row of a slip element by its name without the namespace prefix (what
// follows the first ':', so "a:b:T4Slip" is no kind), in any letter case;
// null for none.
const AgencySlipKind* agencySlipKindOfElement(AgencySlipKindTable table, const char* elementName);
// The row of a slip type; null for none.
inline const AgencySlipKind* agencySlipKindOfType(AgencySlipKindTable table, int kind)
{
    for (const AgencySlipKind& row : table)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The boxes the report labels, for the kinds that label boxes, and the
// field each amount is copied into. The descriptions are shown to the user
// as the agency's slips have always been described here; they are kept
// exactly, misspellings included, so reports read the same from year to
// year.
inline constexpr SlipBoxRow kT4Boxes[] = {
    {"14", "Employment income", nullptr, "box14EmploymentIncome"},
    {"16", "CPP Contribution", nullptr, "box16CppContributions"},
    {"17", "QPP Contribution", nullptr, "box17QppContributions"},
    {"18", "EI Premium Amount", nullptr, "box18EiPremiums"},
    {"20", "RPP Contribution", nullptr, "box20RppContributions"},
    {"22", "Income Tax Deducted", nullptr, "box22IncomeTaxDeducted"},
    {"24", "EI Insurable Earning", nullptr, nullptr},
    {"26", "CPP/QPP Pensionable Earning", nullptr, nullptr},
    {"30", "Housing, board and lodging", nullptr, "box30BoardLodging"},
    {"42", "Employment Commissions", nullptr, "box42Commissions"},
    {"44", "Union Due", nullptr, "box44UnionDues"},
    {"45", "Employer Offered Dental Benefits", nullptr, nullptr},
    {"46", "Charitable Donation", nullptr, "box46Donations"},
    {"52", "Pension Adjustment", nullptr, "box52PensionAdjustment"},
    {"55", "Quebec PPIP premium", nullptr, "box55PpipPremiums"},
    {"56", "Quebec PPIP insurable earning", nullptr, nullptr},
    {"57", "Period 1/2 income", nullptr, nullptr},
    {"58", "Period 3/4 income", nullptr, nullptr},
    {"59", "Period 5/6 income", nullptr, nullptr},
    {"60", "Period 7 income", nullptr, nullptr},
    {"66", "Eligible retiring allowance", nullptr, "box66EligibleRetiring"},
    {"67", "Non-eligible retiring allowance", nullptr, "box67NonEligibleRetiring"},
    {"71", "Indian Exempt Income Employment Amount", nullptr, "box71IndianExempt"},
    {"87", "Volunteer firefighter exempt Amount", nullptr, "box87EmergencyVolunteer"},
    {"88", "Indian self-employment", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4ABoxes[] = {
    {"15", "Payer-offered Dental Benefits", nullptr, nullptr},
    {"16", "Pension Superannuation Payment", nullptr, "box16Pension"},
    {"18", "Lumpsum Payment", nullptr, "box18LumpSum"},
    {"20", "Self-employment commission", nullptr, "box20SelfEmployedCommissions"},
    {"22", "Income Tax Deducted", nullptr, "box22IncomeTaxDeducted"},
    {"24", "Annuity Income Amount", nullptr, "box24Annuities"},
    {"28", "Other Income", nullptr, "box28OtherIncome"},
    {"30", "Patronage allocations", nullptr, "box30Patronage"},
    {"32", "Registered pension plan contribution (past service)", nullptr, "box32RppContributions"},
    {"34", "Pension adjustment", nullptr, "box34PensionAdjustment"},
    {"37", "Advanced life deferred annuity purchase", nullptr, "box37InsuredPremiums"},
    {"40", "RESP accumulated income payments", nullptr, "box40RespAccumulated"},
    {"42", "RESP educational assisstance payments", nullptr, "box42RespEducational"},
    {"46", "Charitable Donation Amount", nullptr, "box46Donations"},
    {"48", "Fees for services", nullptr, "box48FeesForServices"},
    {"104", "Research grants", nullptr, "box104ResearchGrants"},
    {"105", "Scholarships, bursaries", nullptr, "box105Scholarships"},
    {"106", "Death benefits", nullptr, "box106DeathBenefits"},
    {"107", "Payments from a wage-loss replacement plan", nullptr, "box107WageLoss"},
    {"109", "Periodic payments from unregistered plan", nullptr, "box109Unregistered"},
    {"118", "Medical premium benefits", nullptr, "box118MedicalPremium"},
    {"119", "Premium paid to group life insurance plan", nullptr, "box119GroupTermLife"},
    {"124", "Board and lodging at special work sites", nullptr, "box124BoardLodging"},
    {"125", "Disability benefits paid out of a pension plan", nullptr, "box125DisabilityBenefits"},
    {"128", "Veterans' benefits eligible for pension splitting", nullptr, "box128VeteransSplit"},
    {"131", "RDSP Income", nullptr, "box131Rdsp"},
    {"135", "Premium paid for health plan", nullptr, "box135HealthPremiums"},
    {"196", "Tuition assistance for adult basic education", nullptr, "box196TaxFreeSavings"},
    {"197", "CERB amount", nullptr, "box197Cerb"},
    {"198", "CESB amount", nullptr, "box198Crb"},
    {"199", "CEB amount", nullptr, "box199Crsb"},
    {"200", "Prov. Covid-10 support", nullptr, "box200Crcb"},
    {"201", "Repayment of Covid-10 Benefit", nullptr, "box201Repayment"},
    {"202", "CRB amount", nullptr, "box202Cesb"},
    {"203", "CRSB amount", nullptr, "box203Provincial"},
    {"204", "CRCB amount", nullptr, "box204Parents"},
    {"205", "One-time payment for older seniors", nullptr, "box205OlderSeniors"},
    {"210", "Postdoctoral Fellowship income", nullptr, "box210Postdoctoral"},
    {"211", "CAN Worker Lockdown Benefit", nullptr, "box211Cwlb"},
};

inline constexpr SlipBoxRow kT5Boxes[] = {
    {"10", "Actual Amount of Dividends Other Than Eligible Dividends", nullptr, "box10ActualOther"},
    {"11", "Taxable Amount of Dividends Other Than Eligible Dividends", nullptr, "box11TaxableOther"},
    {"12", "Dividend tax credit for Dividends other than eligible dividends", nullptr, "box12CreditOther"},
    {"13", "Canadian Interest Amount", nullptr, "box13Interest"},
    {"14", "Other income from Canadian sources", nullptr, "box14OtherCanadian"},
    {"15", "Foreign income", nullptr, "box15Foreign"},
    {"16", "Foreign income tax paid", nullptr, "box16ForeignTax"},
    {"17", "Royalties from Canadian sources", nullptr, "box17Royalties"},
    {"18", "Capital Gains dividends Amount", nullptr, "box18CapitalGainsDividends"},
    {"24", "Actual Amount of Eligible Dividends", nullptr, "box24ActualEligible"},
    {"25", "Taxable Amount of Eligible Dividends", nullptr, "box25TaxableEligible"},
    {"26", "Dividend tax credit for eligible dividends", nullptr, "box26CreditEligible"},
    {"27", "Currency", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4RSPBoxes[] = {
    {"34", "Amounts deemed received on death", nullptr, "box34DeemedOnDeath"},
    {"37", "Advanced life deferred annuity", nullptr, "box37QuebecTax"},
};

inline constexpr SlipBoxRow kT5013Boxes[] = {
    {"5", "Percentage of business (%)", nullptr, "box5Percent"},
    {"10", "Total limited partner's business income (loss)", nullptr, nullptr},
    {"20", "Total business income (loss)", nullptr, nullptr},
    {"30", "Total capital gains (loss)", nullptr, nullptr},
    {"40", "Capital cost allowance", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4RIFBoxes[] = {
    {"16", "RIF Taxable Payment Amount", nullptr, "box16Taxable"},
    {"18", "Deceased Amount", nullptr, "box18DeemedOnDeath"},
    {"20", "Deregistration Amount", nullptr, "box20Deregistration"},
    {"22", "Other Income Deduction Amount", nullptr, "box22OtherIncome"},
    {"24", "RIF Excess Payment Amount", nullptr, "box24Excess"},
    {"26", "Spousal RRIF", nullptr, nullptr},
    {"28", "Income Tax Deducted Amount", nullptr, "box28IncomeTaxDeducted"},
    {"37", "Advanced life deferred annuity", nullptr, "box37QuebecTax"},
};

inline constexpr SlipBoxRow kRC210Boxes[] = {
    {"10", "Basic ACWB benefit Amount", nullptr, "box10BasicAdvance"},
    {"11", "ACWB disability benefit Amount", nullptr, "box11DisabilityAdvance"},
};

inline constexpr SlipBoxRow kT4FHSABoxes[] = {
    {"14", "FHSA Contract Number", nullptr, nullptr},
    {"16", "FHSA Identificatio Number", nullptr, nullptr},
    {"18", "Contribution", nullptr, "box18Contributions"},
    {"20", "Qualifying withdrawals", nullptr, "box20QualifyingWithdrawals"},
    {"22", "Taxable withdrawals", nullptr, "box22TaxableWithdrawals"},
    {"24", "FHSA beneficiary distribution received", nullptr, "box24BeneficiaryDistribution"},
    {"26", "Amount deemed received on FHSA cessation", nullptr, "box26DeemedOnCessation"},
    {"28", "Security for a loan", nullptr, "box28LoanSecurity"},
    {"30", "Income tax deducted", nullptr, "box30IncomeTaxDeducted"},
    {"32", "RRSP transfers in", nullptr, "box32RrspTransfers"},
    {"34", "Spousal RRSP transfer in", nullptr, "box34SpousalRrspTransfers"},
    {"36", "Designated - RRSP/RRIF transfer out", nullptr, "box36DesignatedTransferOut"},
    {"38", "Designated - withdrawls", nullptr, "box38DesignatedWithdrawals"},
    {"61", "Payer Account Number", nullptr, nullptr},
};

// The kinds this program reads, in the order the factory compares them.
// Every kind but the T2202 is declared: its class, kept for the names the
// apply and the tests use, has no code of its own.
inline constexpr AgencySlipKind kAgencySlipKinds[] = {
    {"T4Slip", 1, "bT4", {"T4", 7, 1, 1}, makeNamedSlip<TaxSlipT4>, kT4Boxes, &slipparts::kT4},
    {"T4ASlip", 2, "bT4A", {"T4A", 7, 2, 1}, makeNamedSlip<TaxSlipT4A>, kT4ABoxes, &slipparts::kT4A},
    {"T4ESlip", 5, "bT4E", {"T4E", 8, 1, 1}, makeNamedSlip<TaxSlipT4E>, {}, &slipparts::kT4E},
    {"RC62Slip", 17, "bRC62", {"RC62", 10, 1, 1}, makeNamedSlip<TaxSlipRC62>, {}, &slipparts::kRC62},
    {"T5Slip", 8, "bT5", {"T5", 9, 2, 1}, makeNamedSlip<TaxSlipT5>, kT5Boxes, &slipparts::kT5},
    {"T3Slip", 9, "bT3", {"T3", 9, 1, 1}, makeNamedSlip<TaxSlipT3>, {}, &slipparts::kT3},
    {"T4AOASSlip", 6, "bT4AOAS", {"T4A(OAS)", 7, 3, 1}, makeNamedSlip<TaxSlipT4AOAS>, {}, &slipparts::kT4AOAS},
    {"T4RSPSlip", 4, "bT4RSP", {"T4RSP slip", 16, 1, 1}, makeNamedSlip<TaxSlipT4RSP>, kT4RSPBoxes,
     &slipparts::kT4RSP},
    {"T4APSlip", 3, "bT4AP", {"T4A(P)", 7, 4, 1}, makeNamedSlip<TaxSlipT4AP>, {}, &slipparts::kT4AP},
    // Its tuition sessions are elements of their own: the one kind with
    // code of its own (agencydata/taxslipt2202.cpp).
    {"T2202Slip", 25, "bT2202", {"T2202", 12, 4, 1}, makeNamedSlip<TaxSlipT2202>, {}},
    {"T5007Slip", 11, "bT5007", {"T5007", 10, 3, 1}, makeNamedSlip<TaxSlipT5007>, {}, &slipparts::kT5007},
    // Its rows go to Schedule 3.
    {"T5008Slip", 19, "bT5008", {"T5008", 10, 4, 1}, makeNamedSlip<TaxSlipT5008>, {}, &slipparts::kT5008},
    // Always brought in: no tick.
    {"T5013Slip", 13, nullptr, {}, makeNamedSlip<TaxSlipT5013>, kT5013Boxes, &slipparts::kT5013},
    {"T4RIFSlip", 7, "bT4RIF", {"T4RIF", 8, 3, 1}, makeNamedSlip<TaxSlipT4RIF>, kT4RIFBoxes, &slipparts::kT4RIF},
    {"RC210Slip", 18, "bRC210", {"RC210", 10, 2, 1}, makeNamedSlip<TaxSlipRC210>, kRC210Boxes},
    // Summed into the RRSP schedule, under the amounts' own tick
    // (bRRSPContribution), not a slip's.
    {"RRSPContributionReceiptSlip", 20, nullptr, {}, makeNamedSlip<TaxSlipRRSPReceipt>, {}, &slipparts::kReceipt},
    {"ManitobaRentAssistSlip", 21, "bMBSB", {"Manitoba shelter benefit slip", 13, 1, 2},
     makeNamedSlip<TaxSlipMBRentalAssistSlip>, {}, &slipparts::kShelter},
    {"PRPPSlip", 22, "bPRPP", {"PRPP tax slip", 9, 3, 2}, makeNamedSlip<TaxSlipPRPP>, {}, &slipparts::kPRPP},
    {"T1204Slip", 23, "bT1204", {"T1204", 8, 4, 1}, makeNamedSlip<TaxSlipT1204>, {}, &slipparts::kT1204},
    {"T4FHSASlip", 26, "bT4FHSA", {"T4FHSA", 8, 2, 1}, makeNamedSlip<TaxSlipT4FHSA>, kT4FHSABoxes,
     &slipparts::kT4FHSA},
};

// The row of a named class, found by its maker; a class without a row does
// not compile.
template <class Slip>
constexpr const AgencySlipKind* findNamedSlipKind()
{
    for (const AgencySlipKind& kind : kAgencySlipKinds)
        if (kind.make == &makeNamedSlip<Slip>)
            return &kind;
    return nullptr;
}

template <class Slip>
const AgencySlipKind& namedSlipKind()
{
    constexpr const AgencySlipKind* kind = findNamedSlipKind<Slip>();
    static_assert(kind != nullptr, "a slip class needs its row in kAgencySlipKinds");
    return *kind;
}

inline constexpr AgencySlipKindTable agencySlipKinds()
{
    return AgencySlipKindTable(kAgencySlipKinds);
}

// The ticks of the options page that gate groups of amounts rather than a
// slip kind, each with its DataAFR field.
struct AmountGroupOption
{
    const char* optionField;
    OptionPlace option;
};

inline constexpr AmountGroupOption kAmountGroupOptions[] = {
    {"bTuition", {"Fed./Prov. Tuition Carryover amount", 12, 1, 3}},
    {"bInstalment", {"Tax instalment from CRA records", 13, 3, 2}},
    {"bRRSPLimit", {"RRSP Deduction Limit and Unused RRSP from CRA records", 15, 1, 4}},
    {"bRRSPContribution", {"RRSP Contribution Receipt", 16, 2, 3}},
    {"bHBPLLP", {"HBP/LLP required repayment from CRA records", 18, 1, 2}},
};
