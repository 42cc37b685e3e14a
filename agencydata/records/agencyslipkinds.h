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

// The kinds this program reads, in the order the factory compares them.
inline constexpr AgencySlipKind kAgencySlipKinds[] = {
    {"T4Slip", 1, "bT4", {"T4", 7, 1, 1}, makeNamedSlip<TaxSlipT4>, {}},
    {"T4ASlip", 2, "bT4A", {"T4A", 7, 2, 1}, makeNamedSlip<TaxSlipT4A>, {}},
    {"T4ESlip", 5, "bT4E", {"T4E", 8, 1, 1}, makeNamedSlip<TaxSlipT4E>, {}},
    {"RC62Slip", 17, "bRC62", {"RC62", 10, 1, 1}, makeNamedSlip<TaxSlipRC62>, {}},
    {"T5Slip", 8, "bT5", {"T5", 9, 2, 1}, makeNamedSlip<TaxSlipT5>, {}},
    {"T3Slip", 9, "bT3", {"T3", 9, 1, 1}, makeNamedSlip<TaxSlipT3>, {}},
    {"T4AOASSlip", 6, "bT4AOAS", {"T4A(OAS)", 7, 3, 1}, makeNamedSlip<TaxSlipT4AOAS>, {}},
    {"T4RSPSlip", 4, "bT4RSP", {"T4RSP slip", 16, 1, 1}, makeNamedSlip<TaxSlipT4RSP>, {}},
    {"T4APSlip", 3, "bT4AP", {"T4A(P)", 7, 4, 1}, makeNamedSlip<TaxSlipT4AP>, {}},
    {"T2202Slip", 25, "bT2202", {"T2202", 12, 4, 1}, makeNamedSlip<TaxSlipT2202>, {}},
    {"T5007Slip", 11, "bT5007", {"T5007", 10, 3, 1}, makeNamedSlip<TaxSlipT5007>, {}},
    // Its rows go to Schedule 3.
    {"T5008Slip", 19, "bT5008", {"T5008", 10, 4, 1}, makeNamedSlip<TaxSlipT5008>, {}},
    // Always brought in: no tick.
    {"T5013Slip", 13, nullptr, {}, makeNamedSlip<TaxSlipT5013>, {}},
    {"T4RIFSlip", 7, "bT4RIF", {"T4RIF", 8, 3, 1}, makeNamedSlip<TaxSlipT4RIF>, {}},
    {"RC210Slip", 18, "bRC210", {"RC210", 10, 2, 1}, makeNamedSlip<TaxSlipRC210>, {}},
    // Summed into the RRSP schedule, under the amounts' own tick
    // (bRRSPContribution), not a slip's.
    {"RRSPContributionReceiptSlip", 20, nullptr, {}, makeNamedSlip<TaxSlipRRSPReceipt>, {}},
    {"ManitobaRentAssistSlip", 21, "bMBSB", {"Manitoba shelter benefit slip", 13, 1, 2},
     makeNamedSlip<TaxSlipMBRentalAssistSlip>, {}},
    {"PRPPSlip", 22, "bPRPP", {"PRPP tax slip", 9, 3, 2}, makeNamedSlip<TaxSlipPRPP>, {}},
    {"T1204Slip", 23, "bT1204", {"T1204", 8, 4, 1}, makeNamedSlip<TaxSlipT1204>, {}},
    {"T4FHSASlip", 26, "bT4FHSA", {"T4FHSA", 8, 2, 1}, makeNamedSlip<TaxSlipT4FHSA>, {}},
};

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
