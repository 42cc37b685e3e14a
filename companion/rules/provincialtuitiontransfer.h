#pragma once

// The transfer of a student's provincial tuition amount of the year, on the
// province's Schedule 11: what the student may pass to a spouse, a parent or
// a grandparent, and what is passed. Only this year's amount goes (never the
// unused amounts of earlier years), at most the province's maximum less
// what of this year's amount the student claimed.
namespace taxrules {

struct ProvincialTuitionTransfer
{
    double transferable = 0.0; // the most the student may pass on
    double transferred = 0.0;  // what the student passes on
};

// `currentYear`: this year's provincial tuition (and education) amount;
// `currentYearClaimed`: what of it the student's own Schedule 11 claimed;
// `maximum`: the province's maximum transferable; `designated`: whether the
// student names someone to receive it; `asked`: the amount the student asks
// to pass, 0 for all that may be.
ProvincialTuitionTransfer provincialTuitionTransfer(double currentYear, double currentYearClaimed, double maximum,
                                                    bool designated, double asked);

} // namespace taxrules
