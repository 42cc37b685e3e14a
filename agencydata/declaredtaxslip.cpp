#include "agencydata/records/declaredtaxslip.h"

#include "agencydata/records/agencyslipkinds.h"

#include "agencydata/slipchildren.h"
#include "companion/core/htmllines.h"
#include "companion/core/numbertext.h"
#include "companion/core/yesnoindicator.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/rules/money.h"

#include <QByteArray>

#include <cstring>
#include <vector>

namespace {

constexpr int kCopied = 0;
constexpr int kNotCopied = -1;

bool matches(const SlipTextRow& row, const SlipChild& child)
{
    if (row.box) {
        return child.boxNumber && std::strcmp(child.boxNumber, row.box) == 0 &&
               (!row.ending || nameEndsWith(child.name, row.ending));
    }
    return (row.boxedToo || !child.boxNumber) && nameEndsWith(child.name, row.ending);
}

bool copiesAnything(const AgencySlipKind& kind)
{
    if (kind.parts && !kind.parts->copies.empty())
        return true;
    for (const SlipBoxRow& box : kind.boxes) {
        if (box.targetField)
            return true;
    }
    return false;
}

template <class Field>
Field* fieldOf(CTaxData_Form& target, const char* name)
{
    return name ? dynamic_cast<Field*>(target.findField(name)) : nullptr;
}

// A copy row with the fields it writes, found before anything is written.
struct ResolvedCopy
{
    const SlipCopyRow* row;
    CField* field;
    CIntField* flag;
};

bool resolve(const SlipCopyRow& row, CTaxData_Form& target, ResolvedCopy& out)
{
    out = {&row, nullptr, nullptr};
    switch (row.as) {
    case SlipCopyAs::Amount:
        out.field = fieldOf<CFloatField>(target, row.field);
        break;
    case SlipCopyAs::Text:
        out.field = fieldOf<CStringField>(target, row.field);
        break;
    case SlipCopyAs::YesNoFlag:
    case SlipCopyAs::ProvinceCode:
        out.field = fieldOf<CIntField>(target, row.field);
        break;
    case SlipCopyAs::AmountWhenPositive:
        out.field = fieldOf<CFloatField>(target, row.field);
        out.flag = fieldOf<CIntField>(target, row.flagField);
        if (!out.flag)
            return false;
        break;
    }
    return out.field != nullptr;
}

} // namespace

std::unique_ptr<TaxSlip> makeDeclaredSlip(const AgencySlipKind& kind)
{
    return std::make_unique<DeclaredTaxSlip>(kind);
}

const AgencySlipKind* agencySlipKindOfElement(AgencySlipKindTable table, const char* elementName)
{
    if (!elementName)
        return nullptr;
    const char* colon = std::strchr(elementName, ':');
    const char* name = colon ? colon + 1 : elementName;
    for (const AgencySlipKind& kind : table) {
        if (qstricmp(name, kind.element) == 0)
            return &kind;
    }
    return nullptr;
}

DeclaredTaxSlip::DeclaredTaxSlip(const AgencySlipKind& kind)
    : TaxSlip(kind)
    , m_kind(kind)
{
}

const char* DeclaredTaxSlip::getName() const
{
    if (m_kind.parts && m_kind.parts->title)
        return m_kind.parts->title;
    return TaxSlip::getName();
}

int DeclaredTaxSlip::parseNoneBoxTagValue(const char* name, const char* text)
{
    if (m_kind.parts && m_kind.parts->issuerElementIgnored)
        return 0;
    return TaxSlip::parseNoneBoxTagValue(name, text);
}

int DeclaredTaxSlip::parseXMLData(TiXmlElement* slipElement)
{
    const std::vector<SlipChild> children = slipChildren(slipElement);
    // The common reading took the numbered boxes; a box the agency names by
    // its element instead is kept under its number all the same.
    for (const SlipChild& child : children) {
        if (child.boxNumber)
            continue;
        for (const SlipBoxRow& box : m_kind.boxes) {
            if (box.xmlName && nameEndsWith(child.name, box.xmlName)) {
                m_boxValues[box.key] = CString(child.text);
                break;
            }
        }
    }
    if (!m_kind.parts)
        return 0;
    for (const SlipChild& child : children) {
        for (const SlipTextRow& row : m_kind.parts->texts) {
            if (matches(row, child)) {
                this->*row.member = child.text;
                break;
            }
        }
    }
    return 0;
}

int DeclaredTaxSlip::toHtml(CString& out, int /*n*/) const
{
    // A kind of labelled boxes alone has no block: the report shows its
    // boxes from the labels.
    const DeclaredSlipParts* parts = m_kind.parts;
    if (!parts)
        return 0;
    if (parts->headed)
        out += QLatin1String("<h3>");
    for (const SlipReportLine& line : parts->lines)
        toHtmlOneLineItem(out, this->*line.member, line.label, line.skip);
    if (parts->headed)
        out += QLatin1String("</h3>");
    return 0;
}

int DeclaredTaxSlip::copyToSlipData(CTaxData_Form* target)
{
    // A kind the return keeps no slip object for has nothing to copy.
    if (!copiesAnything(m_kind))
        return kCopied;
    if (!target)
        return kNotCopied;
    // A row names fields the target must have, each of its kind; a target of
    // another class lacks one, and is then left alone.
    std::vector<CFloatField*> boxFields;
    for (const SlipBoxRow& box : m_kind.boxes) {
        if (!box.targetField)
            continue;
        auto* field = fieldOf<CFloatField>(*target, box.targetField);
        if (!field)
            return kNotCopied;
        boxFields.push_back(field);
    }
    std::vector<ResolvedCopy> copies;
    if (m_kind.parts) {
        for (const SlipCopyRow& row : m_kind.parts->copies) {
            ResolvedCopy resolved{};
            if (!resolve(row, *target, resolved))
                return kNotCopied;
            copies.push_back(resolved);
        }
    }

    auto boxField = boxFields.begin();
    for (const SlipBoxRow& box : m_kind.boxes) {
        if (box.targetField)
            (*boxField++)->setAmount(getNumberedBoxValue(box.key));
    }
    for (const ResolvedCopy& copy : copies) {
        const SlipCopyRow& row = *copy.row;
        // A box's text trimmed, as every box is read; a member's as received.
        const std::string text = row.box ? getNumberedBoxStrValue(row.box) : this->*row.member;
        switch (row.as) {
        case SlipCopyAs::Amount:
            static_cast<CFloatField*>(copy.field)->setAmount(myStringToDouble(text));
            break;
        case SlipCopyAs::Text:
            static_cast<CStringField*>(copy.field)->m_value = CString(text);
            break;
        case SlipCopyAs::YesNoFlag:
            static_cast<CIntField*>(copy.field)->m_value = yesNoIndicatorIsYes(text) ? 1 : 0;
            break;
        case SlipCopyAs::ProvinceCode:
            static_cast<CIntField*>(copy.field)->m_value = getProvinceFromCode(text.c_str());
            break;
        case SlipCopyAs::AmountWhenPositive: {
            const double value = myStringToDouble(text);
            if (taxrules::isPositiveAmount(value)) {
                copy.flag->m_value = 1;
                static_cast<CFloatField*>(copy.field)->setAmount(value);
            }
            break;
        }
        }
    }
    if (m_kind.parts && m_kind.parts->recalculates)
        target->Calculate01();
    return kCopied;
}

void DeclaredTaxSlip::appendCopyNotes(std::list<CString>& notes) const
{
    if (m_kind.parts && m_kind.parts->notes)
        m_kind.parts->notes(*this, notes);
}
