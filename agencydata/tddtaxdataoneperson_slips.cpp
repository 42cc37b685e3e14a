// The slip factory of the Auto-fill record: each child of the Slips element
// becomes the slip of its kind, by the element's name (the rows of
// agencyslipkinds.h).
#include "agencydata/records/tddtaxdataoneperson.h"

#include "agencydata/records/agencyslipkinds.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <tinyxml.h>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcAutoFillRecord)

namespace {

// Longest part of an unknown element name the log repeats, and how many
// such names it repeats: enough to see what the agency started sending.
constexpr int kLoggedNameLength = 64;
constexpr int kLoggedUnknownNames = 5;

} // namespace

int TDDTaxDataOnePerson::parseXMLDataForSlips(TiXmlElement* slipsElement)
{
    return parseXMLDataForSlips(slipsElement, agencySlipKinds());
}

int TDDTaxDataOnePerson::parseXMLDataForSlips(TiXmlElement* slipsElement, AgencySlipKindTable kinds)
{
    if (!slipsElement)
        return slipCount();
    if (const char* text = slipsElement->Attribute("remark"))
        remark = text;

    for (TiXmlElement* element = slipsElement->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const AgencySlipKind* kind = agencySlipKindOfElement(kinds, element->Value());
        if (!kind) {
            if (++unknownSlipElements <= kLoggedUnknownNames)
                    qCWarning(lcAutoFillRecord, "slip element <%s> is of no kind this program reads; skipped",
                          QByteArray(element->Value()).left(kLoggedNameLength).constData());
            continue;
        }
        // Past the capacity the rest is counted, not read.
        if (slips.isFull()) {
            slips.dropOne();
            continue;
        }
        std::unique_ptr<TaxSlip> slip = kind->make(*kind);
        slip->parseXMLDataBasic(element);
        slip->parseXMLData(element);
        slips.add(std::move(slip));
    }

    if (slips.dropped() > 0)
        qCWarning(lcAutoFillRecord, "kept %d of %d tax slips received; at most %d are kept", slips.count(),
                  slips.received(), kMaxSlips);
    if (unknownSlipElements > 0)
        qCWarning(lcAutoFillRecord, "skipped %d slip element(s) of no kind this program reads",
                  unknownSlipElements);
    return slipCount();
}
