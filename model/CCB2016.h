#pragma once

#include <QDate>
#include <vector>

// Estimated Canada child benefit for the benefit year the return leads to:
// under6 children aged 0 to 5, from6to17 children aged 6 to 17, disabled
// infirm dependants under 18, and the family's adjusted net income. The
// province is accepted for the callers' sake and not used.
double CalculateCCB2016(int province, int under6, int from6to17, int disabled, double familyIncome);

// One child of the estimate: the birth date, whether the child is counted
// for the benefit itself (a child of the family) and whether for the child
// disability benefit (infirm).
struct ChildForBenefit
{
    QDate birth;
    bool child = true;
    bool disabled = false;
    // In shared custody: the parent gets half of what the child would bring.
    bool sharedCustody = false;
};

// The estimate over the benefit year, July 2025 to June 2026, month by
// month: each month pays a twelfth of the yearly amount for the children
// the family has, at the rate of their age "before the month" (on the last
// day of the month before: under 6; 6 to 17; none from 18). A child who
// turns 6 is paid the lower rate from the month after the birthday's month,
// even when the birthday falls on the first; a child who turns 18 is paid
// through the birthday's month; a child is paid from the month after the
// month of birth. A month with a child in shared custody pays half of the
// amount for all the children plus half of the amount for those not shared
// (Income Tax Act, s. 122.61(1.1); canada.ca, "Canada child benefit - Who
// can apply": in shared custody each parent gets 50% of the payment they
// would get if the child lived with them full time).
double estimateChildBenefitByMonth(const std::vector<ChildForBenefit>& children, double familyIncome);
