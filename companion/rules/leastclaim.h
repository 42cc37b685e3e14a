#pragma once

#include "companion/rules/money.h"

namespace taxrules {

// The least part of a claim, to the cent, that gives what claiming it all
// gives. `keepsWhole(amount)` tells whether claiming `amount` does; it must
// hold from some amount up to the whole (a larger claim never takes away
// what a smaller one gave), as for a credit against a tax that stops at nil.
// The whole claim is `whole` rounded to the cent; nothing when it is none.
template <typename KeepsWhole>
double leastClaimKeeping(double whole, KeepsWhole keepsWhole)
{
    const double claimed = roundCents(positivePart(whole));
    long long low = 0;
    long long high = (long long)(claimed * 100.0 + 0.5);
    while (low < high) {
        const long long middle = low + (high - low) / 2;
        if (keepsWhole(double(middle) / 100.0))
            high = middle;
        else
            low = middle + 1;
    }
    return double(low) / 100.0;
}

// The part of a credit's claim that lowers what `cost(amount)` gives (a tax,
// which a larger claim never raises): all of it while a dollar more would
// still lower the cost (the credit is used to its last dollar, whatever the
// rounding of its last cents), else the least claim that costs what the
// whole claim costs (beyond it the credit lowers nothing: a nil tax, or a
// part no credit reaches, such as a premium).
template <typename Cost>
double claimThatLowers(double whole, Cost cost)
{
    const double claimed = roundCents(positivePart(whole));
    const double withAll = cost(claimed);
    if (isPositiveAmount(withAll - cost(claimed + 1.0)))
        return claimed;
    return leastClaimKeeping(claimed, [&](double claim) { return !isPresentAmount(cost(claim) - withAll); });
}

} // namespace taxrules
