// The kinds' constructors: each takes its row (agencyslipkinds.h), which
// says its slip type, its labels and, for a declared kind, everything else.
#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/taxslipkinds.h"

TaxSlipT4::TaxSlipT4() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4>()) {}
TaxSlipT4A::TaxSlipT4A() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4A>()) {}
TaxSlipT4AP::TaxSlipT4AP() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4AP>()) {}
TaxSlipT4RSP::TaxSlipT4RSP() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4RSP>()) {}
TaxSlipT4E::TaxSlipT4E() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4E>()) {}
TaxSlipT4AOAS::TaxSlipT4AOAS() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4AOAS>()) {}
TaxSlipT4RIF::TaxSlipT4RIF() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4RIF>()) {}
TaxSlipT5::TaxSlipT5() : DeclaredTaxSlip(namedSlipKind<TaxSlipT5>()) {}
TaxSlipT3::TaxSlipT3() : DeclaredTaxSlip(namedSlipKind<TaxSlipT3>()) {}
TaxSlipT5007::TaxSlipT5007() : DeclaredTaxSlip(namedSlipKind<TaxSlipT5007>()) {}
TaxSlipT5013::TaxSlipT5013() : DeclaredTaxSlip(namedSlipKind<TaxSlipT5013>()) {}
TaxSlipRC62::TaxSlipRC62() : DeclaredTaxSlip(namedSlipKind<TaxSlipRC62>()) {}
TaxSlipRC210::TaxSlipRC210() : DeclaredTaxSlip(namedSlipKind<TaxSlipRC210>()) {}
TaxSlipT5008::TaxSlipT5008() : DeclaredTaxSlip(namedSlipKind<TaxSlipT5008>()) {}
TaxSlipRRSPReceipt::TaxSlipRRSPReceipt() : DeclaredTaxSlip(namedSlipKind<TaxSlipRRSPReceipt>()) {}
TaxSlipMBRentalAssistSlip::TaxSlipMBRentalAssistSlip() : DeclaredTaxSlip(namedSlipKind<TaxSlipMBRentalAssistSlip>())
{
}
TaxSlipPRPP::TaxSlipPRPP() : DeclaredTaxSlip(namedSlipKind<TaxSlipPRPP>()) {}
TaxSlipT1204::TaxSlipT1204() : DeclaredTaxSlip(namedSlipKind<TaxSlipT1204>()) {}
TaxSlipT2202::TaxSlipT2202() : TaxSlip(namedSlipKind<TaxSlipT2202>()) {}
TaxSlipT4FHSA::TaxSlipT4FHSA() : DeclaredTaxSlip(namedSlipKind<TaxSlipT4FHSA>()) {}
