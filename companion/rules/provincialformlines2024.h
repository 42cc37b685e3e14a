#pragma once

#include "companion/rules/province.h"

#include <vector>

// Every line of Part B (non-refundable tax credits) and Part C (tax) of each
// jurisdiction's 2024 form 428, and the lines of the 479 (credits) this
// program works out, with how the program takes each. A line is either
// shown on the province's 428 (or 479) page as the calculation works it out
// or copies it from the return, or named in the list of lines not computed,
// with why. The page's own lines are the first list (the plug-in's form);
// the second is `provincialLinesNotComputed2024`. A test walks the form's
// lines against both, so that a line in neither fails it, and the README's
// list of what is not computed provincially follows the second.
//
// Quebec files its own return: it has no rows.
namespace taxrules {

// One line of a 2024 form 428 or 479.
struct FormLine
{
    const char* line; // the form's line number; "" for a line without one
    const char* what; // the form's words, as its page shows them
    // The field of the province's page that shows the line, where the page
    // shows it under another field (the contributions and premiums the page
    // adds up, a line the form leaves without a number); null where the
    // page's field carries the form's line number itself, or the line is
    // not computed.
    const char* shownIn = nullptr;
};

// A line of the form this program does not work out, named with why.
struct LineNotComputed
{
    const char* line; // as FormLine::line
    const char* what;
    const char* why;
    // Not worked out whatever the return holds (a line whose figures or
    // input this program does not have at all), rather than only when the
    // return holds an amount for it: its line stands on the page reading
    // "not computed", with why.
    bool always = false;
};

// The lines of Parts B and C of the province's 2024 form 428, in the
// form's order; empty for Quebec and None.
const std::vector<FormLine>& provincialFormLines2024(Province province);

// The credits of the province's 2024 form 479 (or the 428's part for
// refundable credits) that this program works out.
const std::vector<FormLine>& provincialCreditLines2024(Province province);

// The lines of the province's 2024 form 428 this program does not work out.
const std::vector<LineNotComputed>& provincialLinesNotComputed2024(Province province);

// Whether the province's 2024 form 428 has the numbered line.
bool provincialFormHasLine2024(Province province, const char* line);

} // namespace taxrules
