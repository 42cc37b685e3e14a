#pragma once

// The credit amounts of a newcomer or an emigrant: a person resident in
// Canada for part of 2024 claims some non-refundable amounts in full for the
// resident part and the others by the days resident over the days of the
// year (canada.ca, "Federal non-refundable tax credits for newcomers and
// emigrants": "you can claim the other remaining federal non-refundable tax
// credits ... based on the number of days you were a resident of Canada in
// the year"). Each provincial or territorial form prorates the same amounts
// of its own.
namespace taxrules {

// The days of residence the return's date of entry or departure gives and
// the days of the year; a whole year when the first is not smaller.
struct ResidentDays {
    int days = 366;
    int daysInYear = 366;
    bool wholeYear() const { return daysInYear <= 0 || days >= daysInYear; }
};

// The amount times days resident over the days of the year, to the cent;
// the amount itself for a whole year.
double prorateByDays(double amount, const ResidentDays& resident);

// Line 30100 of a part-year resident: both the maximum (8,790) and the base
// income (44,325) are prorated, each to the cent, and the maximum is reduced
// by 15 % of net income above the prorated base (the agency's example 2:
// 276 days, 6,628.52 less 15 % of 35,000 - 33,425.41 = 6,392.33).
double ageAmountPartYear(double netIncome, const ResidentDays& resident);

} // namespace taxrules
