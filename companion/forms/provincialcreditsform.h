#pragma once

#include "companion/forms/taxtypes.h"

class CTaxData_Form;

// The province's credits form (its 479) as the calculation keeps it in a
// return. The provinces' instructions have the form attached whenever line
// 47900 claims one of its credits, so the calculation adds it then, as it
// adds Schedule 6 for the workers benefit, and takes out again one it added
// when nothing is left on it and nothing was typed on it. A 479 the user
// added, or that came with a federal form (Ontario's with the T778), stays.
//
// The form is the plug-in's; this side reaches its mark by field name, so
// that the model does not depend on the plug-in's class.
namespace ProvincialCreditsFormRules {

// The hidden yes/no field of the 479 that says the calculation added it.
constexpr const char* kAddedByCalculationField = "addedByCalculation";

// The province's 479 type in the catalogue (the province's form whose code
// ends in "479"); 0 where the province has none (Alberta, Prince Edward
// Island, Quebec, Saskatchewan) or for an unknown number.
ENUMTYPE_FORM creditsFormType(ENUMTYPE_PROVINCE province);

// Whether the calculation added the form (false without the mark).
bool addedByCalculation(const CTaxData_Form* form);
// Marks the form as added by the calculation (nothing without the field).
void markAddedByCalculation(CTaxData_Form* form);

// Whether the user typed anything on the form: a field that is neither
// worked out by the calculation nor hidden, and not blank.
bool holdsTypedEntries(const CTaxData_Form* form);

} // namespace ProvincialCreditsFormRules
