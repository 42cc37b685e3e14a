// The kinds' constructors: each takes its slip type and its box labels from
// its row (agencyslipkinds.h).
#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/taxslipkinds.h"

TaxSlipT4::TaxSlipT4() : TaxSlip(namedSlipKind<TaxSlipT4>()) {}
TaxSlipT4A::TaxSlipT4A() : TaxSlip(namedSlipKind<TaxSlipT4A>()) {}
TaxSlipT4AP::TaxSlipT4AP() : TaxSlip(namedSlipKind<TaxSlipT4AP>()) {}
TaxSlipT4RSP::TaxSlipT4RSP() : TaxSlip(namedSlipKind<TaxSlipT4RSP>()) {}
TaxSlipT4E::TaxSlipT4E() : TaxSlip(namedSlipKind<TaxSlipT4E>()) {}
TaxSlipT4AOAS::TaxSlipT4AOAS() : TaxSlip(namedSlipKind<TaxSlipT4AOAS>()) {}
TaxSlipT4RIF::TaxSlipT4RIF() : TaxSlip(namedSlipKind<TaxSlipT4RIF>()) {}
TaxSlipT5::TaxSlipT5() : TaxSlip(namedSlipKind<TaxSlipT5>()) {}
TaxSlipT3::TaxSlipT3() : TaxSlip(namedSlipKind<TaxSlipT3>()) {}
TaxSlipT5007::TaxSlipT5007() : TaxSlip(namedSlipKind<TaxSlipT5007>()) {}
TaxSlipT5013::TaxSlipT5013() : TaxSlip(namedSlipKind<TaxSlipT5013>()) {}
TaxSlipRC62::TaxSlipRC62() : TaxSlip(namedSlipKind<TaxSlipRC62>()) {}
TaxSlipRC210::TaxSlipRC210() : DeclaredTaxSlip(namedSlipKind<TaxSlipRC210>()) {}
TaxSlipT5008::TaxSlipT5008() : TaxSlip(namedSlipKind<TaxSlipT5008>()) {}
TaxSlipRRSPReceipt::TaxSlipRRSPReceipt() : TaxSlip(namedSlipKind<TaxSlipRRSPReceipt>()) {}
TaxSlipMBRentalAssistSlip::TaxSlipMBRentalAssistSlip() : TaxSlip(namedSlipKind<TaxSlipMBRentalAssistSlip>()) {}
TaxSlipPRPP::TaxSlipPRPP() : TaxSlip(namedSlipKind<TaxSlipPRPP>()) {}
TaxSlipT1204::TaxSlipT1204() : TaxSlip(namedSlipKind<TaxSlipT1204>()) {}
TaxSlipT2202::TaxSlipT2202() : TaxSlip(namedSlipKind<TaxSlipT2202>()) {}
TaxSlipT4FHSA::TaxSlipT4FHSA() : TaxSlip(namedSlipKind<TaxSlipT4FHSA>()) {}

// The agency numbers these two kinds 19 and 20, where the return's slip
// catalogue has other slips: the return keeps no slip object for them (an
// apply turns their data into schedule entries). Their headings name them
// here rather than show another slip's title.
const char* TaxSlipT5008::getName() const
{
    return "T5008 Statement of Securities Transactions";
}

const char* TaxSlipRRSPReceipt::getName() const
{
    return "RRSP Contribution Receipt";
}
