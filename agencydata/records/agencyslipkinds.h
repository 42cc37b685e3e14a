#pragma once

#include "agencydata/records/taxslipkinds.h"

#include <cstddef>
#include <memory>

// The agency's slip kinds as one table: a row says everything the program
// knows of a kind, from its element in the Auto-fill record to its tick on
// the options page. The slip factory, the options' gate (DataAFR::tickFor)
// and the options page all read the same rows, so a new kind is one row.
//
// A kind whose boxes are plain amounts is declared by its box rows alone:
// labels, reading, copy into the return and report lines all come from
// them (DeclaredTaxSlip). The kinds with a reading or a copy of their own
// (codes, names, sessions, foreign currency, ...) name their class instead
// and keep their code beside it (taxslipkinds*.cpp).

// A fixed list of rows, as a table refers to another table.
template <class Row>
struct RowList
{
    const Row* rows = nullptr;
    std::size_t count = 0;

    constexpr RowList() = default;
    constexpr RowList(const Row* first, std::size_t n) : rows(first), count(n) {}
    template <std::size_t N>
    constexpr RowList(const Row (&table)[N]) : rows(table), count(N)
    {
    }
    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
    constexpr bool empty() const { return count == 0; }
};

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
    RowList<SlipBoxRow> boxes; // a declared kind's boxes; empty for a named class
};

using AgencySlipKindTable = RowList<AgencySlipKind>;

// A kind with code of its own: its class.
template <class Slip>
std::unique_ptr<TaxSlip> makeNamedSlip(const AgencySlipKind&)
{
    return std::make_unique<Slip>();
}

// A kind declared by its box rows (agencydata/declaredtaxslip.cpp).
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

// The boxes the report labels, for the kinds that label boxes. The
// descriptions are shown to the user as the agency's slips have always been
// described here; they are kept exactly, misspellings included, so reports
// read the same from year to year. A named class reads, copies and reports
// by its own code: its rows give labels only. The RC210 is declared by its
// rows alone.
inline constexpr SlipBoxRow kT4Boxes[] = {
    {"14", "Employment income", nullptr, nullptr},
    {"16", "CPP Contribution", nullptr, nullptr},
    {"17", "QPP Contribution", nullptr, nullptr},
    {"18", "EI Premium Amount", nullptr, nullptr},
    {"20", "RPP Contribution", nullptr, nullptr},
    {"22", "Income Tax Deducted", nullptr, nullptr},
    {"24", "EI Insurable Earning", nullptr, nullptr},
    {"26", "CPP/QPP Pensionable Earning", nullptr, nullptr},
    {"30", "Housing, board and lodging", nullptr, nullptr},
    {"42", "Employment Commissions", nullptr, nullptr},
    {"44", "Union Due", nullptr, nullptr},
    {"45", "Employer Offered Dental Benefits", nullptr, nullptr},
    {"46", "Charitable Donation", nullptr, nullptr},
    {"52", "Pension Adjustment", nullptr, nullptr},
    {"55", "Quebec PPIP premium", nullptr, nullptr},
    {"56", "Quebec PPIP insurable earning", nullptr, nullptr},
    {"57", "Period 1/2 income", nullptr, nullptr},
    {"58", "Period 3/4 income", nullptr, nullptr},
    {"59", "Period 5/6 income", nullptr, nullptr},
    {"60", "Period 7 income", nullptr, nullptr},
    {"66", "Eligible retiring allowance", nullptr, nullptr},
    {"67", "Non-eligible retiring allowance", nullptr, nullptr},
    {"71", "Indian Exempt Income Employment Amount", nullptr, nullptr},
    {"87", "Volunteer firefighter exempt Amount", nullptr, nullptr},
    {"88", "Indian self-employment", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4ABoxes[] = {
    {"15", "Payer-offered Dental Benefits", nullptr, nullptr},
    {"16", "Pension Superannuation Payment", nullptr, nullptr},
    {"18", "Lumpsum Payment", nullptr, nullptr},
    {"20", "Self-employment commission", nullptr, nullptr},
    {"22", "Income Tax Deducted", nullptr, nullptr},
    {"24", "Annuity Income Amount", nullptr, nullptr},
    {"28", "Other Income", nullptr, nullptr},
    {"30", "Patronage allocations", nullptr, nullptr},
    {"32", "Registered pension plan contribution (past service)", nullptr, nullptr},
    {"34", "Pension adjustment", nullptr, nullptr},
    {"37", "Advanced life deferred annuity purchase", nullptr, nullptr},
    {"40", "RESP accumulated income payments", nullptr, nullptr},
    {"42", "RESP educational assisstance payments", nullptr, nullptr},
    {"46", "Charitable Donation Amount", nullptr, nullptr},
    {"48", "Fees for services", nullptr, nullptr},
    {"104", "Research grants", nullptr, nullptr},
    {"105", "Scholarships, bursaries", nullptr, nullptr},
    {"106", "Death benefits", nullptr, nullptr},
    {"107", "Payments from a wage-loss replacement plan", nullptr, nullptr},
    {"109", "Periodic payments from unregistered plan", nullptr, nullptr},
    {"118", "Medical premium benefits", nullptr, nullptr},
    {"119", "Premium paid to group life insurance plan", nullptr, nullptr},
    {"124", "Board and lodging at special work sites", nullptr, nullptr},
    {"125", "Disability benefits paid out of a pension plan", nullptr, nullptr},
    {"128", "Veterans' benefits eligible for pension splitting", nullptr, nullptr},
    {"131", "RDSP Income", nullptr, nullptr},
    {"135", "Premium paid for health plan", nullptr, nullptr},
    {"196", "Tuition assistance for adult basic education", nullptr, nullptr},
    {"197", "CERB amount", nullptr, nullptr},
    {"198", "CESB amount", nullptr, nullptr},
    {"199", "CEB amount", nullptr, nullptr},
    {"200", "Prov. Covid-10 support", nullptr, nullptr},
    {"201", "Repayment of Covid-10 Benefit", nullptr, nullptr},
    {"202", "CRB amount", nullptr, nullptr},
    {"203", "CRSB amount", nullptr, nullptr},
    {"204", "CRCB amount", nullptr, nullptr},
    {"205", "One-time payment for older seniors", nullptr, nullptr},
    {"210", "Postdoctoral Fellowship income", nullptr, nullptr},
    {"211", "CAN Worker Lockdown Benefit", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT5Boxes[] = {
    {"10", "Actual Amount of Dividends Other Than Eligible Dividends", nullptr, nullptr},
    {"11", "Taxable Amount of Dividends Other Than Eligible Dividends", nullptr, nullptr},
    {"12", "Dividend tax credit for Dividends other than eligible dividends", nullptr, nullptr},
    {"13", "Canadian Interest Amount", nullptr, nullptr},
    {"14", "Other income from Canadian sources", nullptr, nullptr},
    {"15", "Foreign income", nullptr, nullptr},
    {"16", "Foreign income tax paid", nullptr, nullptr},
    {"17", "Royalties from Canadian sources", nullptr, nullptr},
    {"18", "Capital Gains dividends Amount", nullptr, nullptr},
    {"24", "Actual Amount of Eligible Dividends", nullptr, nullptr},
    {"25", "Taxable Amount of Eligible Dividends", nullptr, nullptr},
    {"26", "Dividend tax credit for eligible dividends", nullptr, nullptr},
    {"27", "Currency", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4RSPBoxes[] = {
    {"34", "Amounts deemed received on death", nullptr, nullptr},
    {"37", "Advanced life deferred annuity", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT5013Boxes[] = {
    {"5", "Percentage of business (%)", nullptr, nullptr},
    {"10", "Total limited partner's business income (loss)", nullptr, nullptr},
    {"20", "Total business income (loss)", nullptr, nullptr},
    {"30", "Total capital gains (loss)", nullptr, nullptr},
    {"40", "Capital cost allowance", nullptr, nullptr},
};

inline constexpr SlipBoxRow kT4RIFBoxes[] = {
    {"16", "RIF Taxable Payment Amount", nullptr, nullptr},
    {"18", "Deceased Amount", nullptr, nullptr},
    {"20", "Deregistration Amount", nullptr, nullptr},
    {"22", "Other Income Deduction Amount", nullptr, nullptr},
    {"24", "RIF Excess Payment Amount", nullptr, nullptr},
    {"26", "Spousal RRIF", nullptr, nullptr},
    {"28", "Income Tax Deducted Amount", nullptr, nullptr},
    {"37", "Advanced life deferred annuity", nullptr, nullptr},
};

inline constexpr SlipBoxRow kRC210Boxes[] = {
    {"10", "Basic ACWB benefit Amount", nullptr, "box10BasicAdvance"},
    {"11", "ACWB disability benefit Amount", nullptr, "box11DisabilityAdvance"},
};

inline constexpr SlipBoxRow kT4FHSABoxes[] = {
    {"14", "FHSA Contract Number", nullptr, nullptr},
    {"16", "FHSA Identificatio Number", nullptr, nullptr},
    {"18", "Contribution", nullptr, nullptr},
    {"20", "Qualifying withdrawals", nullptr, nullptr},
    {"22", "Taxable withdrawals", nullptr, nullptr},
    {"24", "FHSA beneficiary distribution received", nullptr, nullptr},
    {"26", "Amount deemed received on FHSA cessation", nullptr, nullptr},
    {"28", "Security for a loan", nullptr, nullptr},
    {"30", "Income tax deducted", nullptr, nullptr},
    {"32", "RRSP transfers in", nullptr, nullptr},
    {"34", "Spousal RRSP transfer in", nullptr, nullptr},
    {"36", "Designated - RRSP/RRIF transfer out", nullptr, nullptr},
    {"38", "Designated - withdrawls", nullptr, nullptr},
    {"61", "Payer Account Number", nullptr, nullptr},
};

// The kinds this program reads, in the order the factory compares them.
inline constexpr AgencySlipKind kAgencySlipKinds[] = {
    {"T4Slip", 1, "bT4", {"T4", 7, 1, 1}, makeNamedSlip<TaxSlipT4>, kT4Boxes},
    {"T4ASlip", 2, "bT4A", {"T4A", 7, 2, 1}, makeNamedSlip<TaxSlipT4A>, kT4ABoxes},
    {"T4ESlip", 5, "bT4E", {"T4E", 8, 1, 1}, makeNamedSlip<TaxSlipT4E>, {}},
    {"RC62Slip", 17, "bRC62", {"RC62", 10, 1, 1}, makeNamedSlip<TaxSlipRC62>, {}},
    {"T5Slip", 8, "bT5", {"T5", 9, 2, 1}, makeNamedSlip<TaxSlipT5>, kT5Boxes},
    {"T3Slip", 9, "bT3", {"T3", 9, 1, 1}, makeNamedSlip<TaxSlipT3>, {}},
    {"T4AOASSlip", 6, "bT4AOAS", {"T4A(OAS)", 7, 3, 1}, makeNamedSlip<TaxSlipT4AOAS>, {}},
    {"T4RSPSlip", 4, "bT4RSP", {"T4RSP slip", 16, 1, 1}, makeNamedSlip<TaxSlipT4RSP>, kT4RSPBoxes},
    {"T4APSlip", 3, "bT4AP", {"T4A(P)", 7, 4, 1}, makeNamedSlip<TaxSlipT4AP>, {}},
    {"T2202Slip", 25, "bT2202", {"T2202", 12, 4, 1}, makeNamedSlip<TaxSlipT2202>, {}},
    {"T5007Slip", 11, "bT5007", {"T5007", 10, 3, 1}, makeNamedSlip<TaxSlipT5007>, {}},
    // Its rows go to Schedule 3.
    {"T5008Slip", 19, "bT5008", {"T5008", 10, 4, 1}, makeNamedSlip<TaxSlipT5008>, {}},
    // Always brought in: no tick.
    {"T5013Slip", 13, nullptr, {}, makeNamedSlip<TaxSlipT5013>, kT5013Boxes},
    {"T4RIFSlip", 7, "bT4RIF", {"T4RIF", 8, 3, 1}, makeNamedSlip<TaxSlipT4RIF>, kT4RIFBoxes},
    {"RC210Slip", 18, "bRC210", {"RC210", 10, 2, 1}, makeNamedSlip<TaxSlipRC210>, kRC210Boxes},
    // Summed into the RRSP schedule, under the amounts' own tick
    // (bRRSPContribution), not a slip's.
    {"RRSPContributionReceiptSlip", 20, nullptr, {}, makeNamedSlip<TaxSlipRRSPReceipt>, {}},
    {"ManitobaRentAssistSlip", 21, "bMBSB", {"Manitoba shelter benefit slip", 13, 1, 2},
     makeNamedSlip<TaxSlipMBRentalAssistSlip>, {}},
    {"PRPPSlip", 22, "bPRPP", {"PRPP tax slip", 9, 3, 2}, makeNamedSlip<TaxSlipPRPP>, {}},
    {"T1204Slip", 23, "bT1204", {"T1204", 8, 4, 1}, makeNamedSlip<TaxSlipT1204>, {}},
    {"T4FHSASlip", 26, "bT4FHSA", {"T4FHSA", 8, 2, 1}, makeNamedSlip<TaxSlipT4FHSA>, kT4FHSABoxes},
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
