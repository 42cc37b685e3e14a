#include "agencydata/records/declaredtaxslip.h"

#include "agencydata/records/agencyslipkinds.h"

#include "agencydata/slipchildren.h"
#include "companion/forms/ctaxdata_form.h"

#include <QByteArray>

#include <cstring>

namespace {

constexpr int kCopied = 0;
constexpr int kNotCopied = -1;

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

int DeclaredTaxSlip::parseXMLData(TiXmlElement* slipElement)
{
    // The common reading took the numbered boxes; a box the agency names by
    // its element instead is kept under its number all the same.
    for (const SlipChild& child : slipChildren(slipElement)) {
        if (child.boxNumber)
            continue;
        for (const SlipBoxRow& box : m_kind.boxes) {
            if (box.xmlName && nameEndsWith(child.name, box.xmlName)) {
                m_boxValues[box.key] = CString(child.text);
                break;
            }
        }
    }
    return 0;
}

int DeclaredTaxSlip::toHtml(CString& /*out*/, int /*n*/) const
{
    // Its boxes are all labelled, and the report shows labelled boxes.
    return 0;
}

int DeclaredTaxSlip::copyToSlipData(CTaxData_Form* target)
{
    if (!target)
        return kNotCopied;
    // A row names a field the target must have as an amount; a target of
    // another class lacks one, and is then left alone.
    std::vector<CFloatField*> fields;
    for (const SlipBoxRow& box : m_kind.boxes) {
        if (!box.targetField)
            continue;
        auto* field = dynamic_cast<CFloatField*>(target->findField(box.targetField));
        if (!field)
            return kNotCopied;
        fields.push_back(field);
    }
    auto field = fields.begin();
    for (const SlipBoxRow& box : m_kind.boxes) {
        if (box.targetField)
            (*field++)->setAmount(getNumberedBoxValue(box.key));
    }
    return kCopied;
}
