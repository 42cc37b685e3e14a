#pragma once

#include "companion/rules/province.h"
#include "companion/rules/provincialcalc.h"

#include <optional>
#include <vector>

// Every line of a 2024 form 428 that copies an amount of the return (Part B's
// "amount from line ... of your return"), or caps it at the province's own
// figure, with the figure and where it comes from. The province kept its
// own figure where the federal one moved (the volunteer amounts: 6,000 on
// the return for 2024, 3,000 or 5,000 on the provincial forms), so a line
// that copies the return's amount whole is as much a choice as a cap, and
// each is named with its 2024 source.
//
// A test walks the rows against the calculation (a federal amount above the
// figure gives the figure) and against the lines of each form
// (provincialformlines2024.h): every line whose words name a line of the
// return has its row here, or is in the list of lines not computed.
namespace taxrules {

struct CopiedLine
{
    Province province;
    const char* line;        // the 428's line
    const char* federalLine; // the return's line it copies
    // Where the calculation reads the return's line, and where it puts the
    // 428's figure; null where the figure is only part of the total of line
    // 58800 (the contributions and premiums, student loan interest).
    double ProvincialInput::*from;
    double ProvincialResult::*shown;
    // The province's own figure, the most the line takes of the return's
    // amount; empty: the return's amount whole.
    std::optional<double> maximum;
    // The province's form has the line but this build does not credit it:
    // the calculation names it as left out when the return holds an amount.
    bool namedInstead = false;
    const char* source = "";
};

// Every row, in the order of the forms (province by province).
const std::vector<CopiedLine>& provincialCopiedLines2024();

// The row of the province's line, or null.
const CopiedLine* provincialCopiedLine2024(Province province, const char* line);

} // namespace taxrules
