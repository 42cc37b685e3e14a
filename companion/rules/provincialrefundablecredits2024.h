#pragma once

#include "companion/rules/province.h"

#include <vector>

// Every refundable credit of the twelve 2024 provincial and territorial
// forms (the 479 forms, Alberta's and Prince Edward Island's Part D of the
// 428, New Brunswick's Schedule NB(S12)), with how this program takes it:
// worked out and shown on the province's page, named (Validate Return and
// the list of what is not computed) when the return holds what feeds it,
// or fed only by a certificate, slip or form this program does not have.
// A test walks the table against the pages, the calculation's notes and
// the README, so that no credit of a 2024 form is silently absent.
namespace taxrules {

enum class RefundableCreditTaken {
    Computed, // on the province's page (`field`), on line 47900
    Named,    // named as left out when the interview's `feed` holds an amount
    NoInput,  // its amounts come from a certificate, slip or form this program does not have
};

struct RefundableCreditRow
{
    Province province;
    const char* form;   // "ON479", "PE428 Part D", ...
    const char* line;   // the form's line; "" where it has none or it is not confirmed
    const char* credit; // the form's words
    RefundableCreditTaken taken;
    // Computed: the field of the province's page that shows it (its 479, or
    // its 428 where the province has no 479). Named: the answer of the
    // province's interview page that feeds it.
    const char* field;
    const char* source;
};

const std::vector<RefundableCreditRow>& provincialRefundableCredits2024();

} // namespace taxrules
