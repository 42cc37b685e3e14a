#pragma once

#include "agencydata/records/taxslip.h"

struct AgencySlipKind;

// A slip kind made of its box rows alone. Each row labels its box; a box
// comes by its number, or by its element's name when the row gives one; an
// amount is copied into the row's field of the return's slip object, an
// absent box as 0, as the kinds with code of their own do; the report shows
// the labelled boxes, as it does for every kind.
class DeclaredTaxSlip : public TaxSlip
{
public:
    explicit DeclaredTaxSlip(const AgencySlipKind& kind);

    int parseXMLData(TiXmlElement* slipElement) override;
    int toHtml(CString& out, int n) const override;
    int copyToSlipData(CTaxData_Form* target) override;

private:
    const AgencySlipKind& m_kind;
};
