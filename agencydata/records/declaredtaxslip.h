#pragma once

#include "agencydata/records/rowlist.h"
#include "agencydata/records/taxslip.h"

#include <list>
#include <string>

struct AgencySlipKind;
class DeclaredTaxSlip;

// A text a kind keeps beside the box map: a std::string member of its class
// (or the common issuer), reached through its declared base.
using SlipText = std::string DeclaredTaxSlip::*;

// Where the reading of a kind finds one of its texts among the slip
// element's children. A child fills the first row it matches; a later child
// that matches the same row wins.
struct SlipTextRow
{
    SlipText member;
    const char* box;    // the child's box number (exact text); null: a child by its name
    const char* ending; // the child's name ending; with a box, among that box's children only
    bool boxedToo;      // by name: children with a box number are taken as well
};

// One line of the kind's block of the Auto-fill report.
struct SlipReportLine
{
    SlipText member;
    const char* label;
    const char* skip; // a text shown as no line ("0" hides a no-code or a zero count)
};

// How a value reaches a field of the return's slip object.
enum class SlipCopyAs {
    Amount,             // the text as an amount (CFloatField, rounded by setAmount)
    Text,               // the text as it stands (CStringField)
    YesNoFlag,          // the agency's yes/no code as 1 or 0 (CIntField)
    ProvinceCode,       // a province's two-letter code as its number (CIntField)
    AmountWhenPositive, // an amount of at least a cent, with its "entered" flag
                        // set; anything else leaves both as they are
};

// One value a kind copies beyond its boxes' target fields.
struct SlipCopyRow
{
    const char* box;       // a box of the box map (its trimmed text); null: the member
    SlipText member;       // the kind's text, as received
    SlipCopyAs as;
    const char* field;     // the field of the return's slip object
    const char* flagField; // AmountWhenPositive only: the flag set with it
};

// What the copy leaves for the user (TaxSlip::appendCopyNotes).
using SlipCopyNotes = void (*)(const DeclaredTaxSlip& slip, std::list<CString>& notes);

// What a kind keeps, reports and copies beyond its labelled boxes. Written
// as slipParts(texts, lines, copies) and the few settings a kind changes:
// slipParts(...).recalculated().withNotes(appendSomething).
struct DeclaredSlipParts
{
    RowList<SlipTextRow> texts;
    RowList<SlipReportLine> lines;
    RowList<SlipCopyRow> copies;
    bool headed = true;                 // the block stands inside "<h3>", lines or none
    bool recalculates = false;          // the slip object works out its own figures after the copy
    SlipCopyNotes notes = nullptr;      // what the copy leaves to the user; null: nothing
    const char* title = nullptr;        // the report's name for a kind the return has no slip
                                        // object for; null: the slip catalogue's
    bool issuerElementIgnored = false;  // an "IssuerName" child is not the issuer

    constexpr DeclaredSlipParts withoutHeading() const
    {
        DeclaredSlipParts parts = *this;
        parts.headed = false;
        return parts;
    }
    constexpr DeclaredSlipParts recalculated() const
    {
        DeclaredSlipParts parts = *this;
        parts.recalculates = true;
        return parts;
    }
    constexpr DeclaredSlipParts withNotes(SlipCopyNotes appendNotes) const
    {
        DeclaredSlipParts parts = *this;
        parts.notes = appendNotes;
        return parts;
    }
    constexpr DeclaredSlipParts titled(const char* reportTitle) const
    {
        DeclaredSlipParts parts = *this;
        parts.title = reportTitle;
        return parts;
    }
    constexpr DeclaredSlipParts ignoringIssuerElement() const
    {
        DeclaredSlipParts parts = *this;
        parts.issuerElementIgnored = true;
        return parts;
    }
};

constexpr DeclaredSlipParts slipParts(RowList<SlipTextRow> texts, RowList<SlipReportLine> lines,
                                      RowList<SlipCopyRow> copies = {})
{
    DeclaredSlipParts parts;
    parts.texts = texts;
    parts.lines = lines;
    parts.copies = copies;
    return parts;
}

// The rows above, written as a kind's tables write them.
template <class Kind>
constexpr SlipText slipText(std::string Kind::*member)
{
    return static_cast<SlipText>(member);
}

template <class Kind>
constexpr SlipTextRow fromBox(std::string Kind::*member, const char* key, const char* ending = nullptr)
{
    return {slipText(member), key, ending, false};
}

// A child without a box number.
template <class Kind>
constexpr SlipTextRow fromNamed(std::string Kind::*member, const char* ending)
{
    return {slipText(member), nullptr, ending, false};
}

// Any child, with or without a box number.
template <class Kind>
constexpr SlipTextRow fromAnyNamed(std::string Kind::*member, const char* ending)
{
    return {slipText(member), nullptr, ending, true};
}

template <class Kind>
constexpr SlipReportLine reportLine(std::string Kind::*member, const char* label, const char* skip = "")
{
    return {slipText(member), label, skip};
}

template <class Kind>
constexpr SlipCopyRow copyMember(std::string Kind::*member, SlipCopyAs as, const char* field)
{
    return {nullptr, slipText(member), as, field, nullptr};
}

constexpr SlipCopyRow copyBox(const char* key, SlipCopyAs as, const char* field, const char* flagField = nullptr)
{
    return {key, nullptr, as, field, flagField};
}

// A slip kind made of its row: its labelled boxes and, when it has them,
// its declared parts. Each box row labels its box; a box comes by its number,
// or by its element's name when the row gives one; a box with a target field
// is copied into it as an amount, an absent box as 0. The parts read the
// kind's texts, write its block of the report, copy the rest and note what
// the user must still do. A copy writes nothing unless the return's slip
// object has every field the row names, each of its kind.
class DeclaredTaxSlip : public TaxSlip
{
public:
    explicit DeclaredTaxSlip(const AgencySlipKind& kind);

    const char* getName() const override;
    int parseNoneBoxTagValue(const char* name, const char* text) override;
    int parseXMLData(TiXmlElement* slipElement) override;
    int toHtml(CString& out, int n) const override;
    int copyToSlipData(CTaxData_Form* target) override;
    void appendCopyNotes(std::list<CString>& notes) const override;

private:
    const AgencySlipKind& m_kind;
};
