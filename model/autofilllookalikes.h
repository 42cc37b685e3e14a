#pragma once

#include <QString>

#include <vector>

class CTaxData_Form;
class DataAFR;
class IndividualTaxData;
struct TDDTaxDataOnePerson;

// A slip the user typed that the agency's record seems to hold as well: an
// apply would add the agency's copy beside it and the income would count
// twice. The user is asked whether to remove the typed slip; nothing here
// removes anything.
struct TypedSlipLookAlike
{
    CTaxData_Form* typed = nullptr; // the user's slip, in the person's list
    int type = 0;
    bool sameIssuer = false;  // the same kind from the same employer or payer
    bool sameAmounts = false; // every amount the user typed is the agency's too
    // One line for the question: the slip, its first amount and the agency's.
    QString description;
};

// The slips of the person that the user typed (not made by an earlier
// apply) and that look like a slip the record brings under these options:
// of the same kind, and from the same issuer (names compared without case,
// spaces or punctuation) or with the same amounts (each amount the user
// typed equals the agency's in the same box). In the order of the person's
// slips; each typed slip once.
std::vector<TypedSlipLookAlike> typedSlipsLikeTheAgencys(const IndividualTaxData& person,
                                                         const TDDTaxDataOnePerson& record, const DataAFR& options);
