#pragma once

// The days form T2222 counts in the northern and intermediate zones. A day
// is lived in one place, so no zone, and not the two zones together, holds
// more days than the tax year: 366 in 2024, a leap year (T2222 (2024), Step 2:
// "the number of days in the tax year you lived in a prescribed zone"; canada.ca,
// "Line 25500 - Northern residents deductions").
namespace taxrules {

constexpr int kDaysInTaxYear = 366;

// The four day counts of form T2222: in each zone, the days with the
// additional amount for a dwelling nobody else claims for, and the days of a
// shared dwelling (the basic amount only).
struct NorthernDays {
    double northern = 0.0;
    double northernShared = 0.0;
    double intermediate = 0.0;
    double intermediateShared = 0.0;
};

// What the counts put together hold beyond the year: how many days too many
// in the northern zone, in the intermediate zone, and in both. 0 when the
// year holds them. A negative count is counted as none.
struct NorthernDaysExcess {
    double northern = 0.0;
    double intermediate = 0.0;
    double together = 0.0;
    bool any() const { return northern > 0.0 || intermediate > 0.0 || together > 0.0; }
};
NorthernDaysExcess northernDaysExcess(const NorthernDays& days);

// The days the deduction counts. The page refuses more than the year holds;
// an older file may hold more: it counts at most the year's days, taken in
// the order of what a day is worth (the northern zone's days first, a whole
// dwelling's before a shared one's), so the counted days are never worth more
// than the year can give.
NorthernDays northernDaysCounted(const NorthernDays& days);

} // namespace taxrules
